#pragma once

#include "engine/core/Color.h"
#include "engine/render/Texture2D.h"
#include "framework/general/Seam.h"

#include "framework/flow/Timer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Client {

/// A diagnostic of reachability: every five seconds it sends a ping to two hosts and shows each
/// outcome as a tiny block of coloured pixels near a corner of the final image (row 1 the latest
/// outcome, row 0 red once the host has ever failed), and logs each failure.
class ConnectionChecker {
public:
    static constexpr int IntervalMs = 5000;
    /// A ping that has not answered by then (seconds of the frame clock) has failed.
    static constexpr double PingTimeoutSeconds = 5000;
    static constexpr const char* FirstProbeHost = "connectivity-check.ubuntu.com";
    static constexpr const char* SecondProbeHost = "assets.wrenfold.app";

    static constexpr Engine::Color SuccessColor{0, 1, 0, 0.15f};
    static constexpr Engine::Color FailedColor{1, 0, 0, 0.4f};
    static constexpr Engine::Color InitialColor{0.1f, 0.1f, 0.1f, 0.15f};

    /// One ping in flight: it answers `Done` once the host replied.
    class IPing {
    public:
        virtual ~IPing() = default;
        virtual bool IsDone() const = 0;
        virtual std::string Address() const = 0;
    };
    struct PingRequest {
        int ID = 0;
        std::unique_ptr<IPing> Request;
        double StartTime = 0;
        double ElapsedTime() const;
    };

    static void Start();
    static void Kill();
    static bool Running();
    static void SendRequests();
    static void SendPingRequest(const std::string& host, int id);
    static void MonitorRequests();
    static void RegisterResultSucceeded(int id);
    static void RegisterResultFailed(int id);
    /// Draws the pixels into the composed frame, 15 x 10 pixels at (10, 10).
    static void Render();

    static Engine::Color Pixel(int column, int row);
    static const Engine::Ref<Engine::Texture2D>& Texture();
    static size_t PingsInFlight();
    /// Seconds of the frame clock; the timer's steps add to it.
    static double Now();
};

/// How a ping starts: resolves the host (throwing `std::system_error` when the name cannot be
/// resolved) and starts a ping to its first address. The null form is the real one, which
/// connects to the host's web port on a worker thread; tests install their own.
class ConnectionPings : public Tech::General::Seam<ConnectionPings> {
public:
    virtual std::unique_ptr<ConnectionChecker::IPing> Start(const std::string& host);
};

} // namespace Client
