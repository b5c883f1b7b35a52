#pragma once

#include "framework/general/StringExtensions.h"

#include "engine/core/Clock.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tech::General {

/// Milliseconds since 1970-01-01 00:00:00 UTC. The application's DateTime is always UTC,
/// so no conversion can meet a local time.
class Epoch {
public:
    static DateTime FromEpochMilliseconds(int64_t millisecondsSinceEpoch);
    /// Whole milliseconds, the fraction cut off toward zero.
    static int64_t ToEpochMilliseconds(DateTime dateUtc);
};

/// Escapes the two characters that document-database keys reserve: "$" and "." become
/// their full-width forms, and back. Full-width forms already in a text do not survive.
class MongoEncoding {
public:
    static std::string EncodeString(std::string_view raw);
    static std::string DecodeString(std::string_view coded);
};

} // namespace Tech::General

namespace Orvane::Tech::General {

/// A scoped stopwatch around a named step.
class PerformanceMeasure {
public:
    explicit PerformanceMeasure(std::string name, std::string details = "")
        : _name(std::move(name)), _details(std::move(details)), _start(Engine::Clock::Seconds()) {}
    PerformanceMeasure(const PerformanceMeasure&) = delete;
    PerformanceMeasure& operator=(const PerformanceMeasure&) = delete;
    ~PerformanceMeasure() { Dispose(); }

    void Dispose() {
        if (!_stopped) {
            _elapsed = Engine::Clock::Seconds() - _start;
            _stopped = true;
        }
    }
    /// Seconds from construction to Dispose (or until now while running).
    double Elapsed() const { return _stopped ? _elapsed : Engine::Clock::Seconds() - _start; }
    const std::string& Name() const noexcept { return _name; }
    const std::string& Details() const noexcept { return _details; }

private:
    std::string _name;
    std::string _details;
    double _start;
    double _elapsed = 0;
    bool _stopped = false;
};

} // namespace Orvane::Tech::General
