#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>

namespace Engine {

/// Wall-clock and monotonic time that a test can supply.
class Clock {
public:
    using SteadySource = std::function<double()>;
    using UtcSource = std::function<std::chrono::system_clock::time_point()>;

    /// Seconds on a monotonic clock since an unspecified start.
    static double Seconds();
    /// The current time of day, UTC.
    static std::chrono::system_clock::time_point UtcNow();
    /// UtcNow() on the device's own calendar: its local date and time of day.
    static std::tm LocalNow();

    /// Replaces the sources until ResetSources(); an empty function keeps the real one.
    static void SetSources(SteadySource steady, UtcSource utc);
    static void ResetSources();
};

/// The seed of the one shared random source. A test or the driver sets it before start-up;
/// otherwise it comes from the device's entropy, once per run.
class RandomSeed {
public:
    static uint64_t Get();
    static void Set(uint64_t seed);
    static bool IsFixed();
};

} // namespace Engine
