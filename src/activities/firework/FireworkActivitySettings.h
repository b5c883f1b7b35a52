#pragma once

#include <cstdint>

namespace Client::Activities::Firework {

/// The fireworks game's tuning values.
struct FireworkActivitySettings {
    /// Rounds of a run at most, and the total its result is out of.
    static constexpr int32_t MaximumRound = 4;
    /// Whether idle rockets shake now and then to be noticed.
    static inline bool RocketShaking = true;
    /// Wrong launches in a row before the monkey comes to encourage the child.
    static constexpr int32_t NumberOfFailTimesBeforeMonkeyShowsUp = 2;
    /// Seconds between the shakes of idle rockets.
    static constexpr float ShakeInterval = 10.0f;
    /// The longest the camera is waited for before a round goes on without it.
    static constexpr float LongestCameraWaitSeconds = 5.0f;
};

} // namespace Client::Activities::Firework
