#pragma once

#include <cstdint>

namespace Engine {

/// Frame time as the frame loop advanced it. All values are in seconds.
class Time {
public:
    /// Scaled duration of the current frame.
    static float DeltaTime() noexcept;
    /// Duration of the current frame without the time scale.
    static float UnscaledDeltaTime() noexcept;
    /// The current frame's duration in whole milliseconds, scaled.
    static int64_t DeltaTimeMs() noexcept;
    /// Scaled time since start-up, at the beginning of this frame.
    static double TimeSinceStart() noexcept;
    static double UnscaledTime() noexcept;
    /// Wall time since start-up, read now (the clock that tests can supply).
    static double RealtimeSinceStartup();
    /// Frames begun since start-up; 0 before the first.
    static int64_t FrameCount() noexcept;

    /// 1 is normal speed, 0 stops scaled time. Negative values are refused.
    static float TimeScale() noexcept;
    static void SetTimeScale(float scale);

    /// Starts a frame that lasted `unscaledSeconds`; called by the frame loop.
    static void BeginFrame(double unscaledSeconds);
    /// Back to the state before the first frame.
    static void Reset();
};

} // namespace Engine
