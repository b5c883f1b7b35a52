/*
 * Holds one process-wide frame clock that BeginFrame advances and the getters read, so values
 * other than the realtime one stay fixed between frames.
 */
#include "engine/scene/Time.h"

#include "engine/core/Clock.h"
#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"

#include <cmath>
#include <string>

namespace Engine {

namespace {
struct TimeState {
    float Delta = 0.0f;
    float UnscaledDelta = 0.0f;
    double Scaled = 0.0;
    double Unscaled = 0.0;
    int64_t Frames = 0;
    float Scale = 1.0f;
    // Negative means the wall clock has no starting point yet; the first BeginFrame or
    // RealtimeSinceStartup call sets it.
    double Start = -1.0;
};
TimeState& State() {
    static TimeState* state = [] {
        StaticReset::Register("Engine.Time", [] { Time::Reset(); });
        return new TimeState();
    }();
    return *state;
}
} // namespace

float Time::DeltaTime() noexcept { return State().Delta; }
float Time::UnscaledDeltaTime() noexcept { return State().UnscaledDelta; }
// Rounds each frame separately: 0.0166 s gives 17, so sums of this value drift from
// TimeSinceStart.
int64_t Time::DeltaTimeMs() noexcept { return static_cast<int64_t>(std::llround(State().Delta * 1000.0)); }
double Time::TimeSinceStart() noexcept { return State().Scaled; }
double Time::UnscaledTime() noexcept { return State().Unscaled; }
int64_t Time::FrameCount() noexcept { return State().Frames; }
float Time::TimeScale() noexcept { return State().Scale; }

double Time::RealtimeSinceStartup() {
    auto& s = State();
    if (s.Start < 0.0)
        s.Start = Clock::Seconds();
    return Clock::Seconds() - s.Start;
}

void Time::SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(scale >= 0.0f) || std::isinf(scale))
        throw InvalidArgumentError("The time scale must be zero or more, not " + std::to_string(scale));
    State().Scale = scale;
}

void Time::BeginFrame(double unscaledSeconds) {
    auto& s = State();
    if (s.Start < 0.0)
        s.Start = Clock::Seconds();
    // Negative or NaN durations become zero, but the frame still counts.
    if (!(unscaledSeconds >= 0.0))
        unscaledSeconds = 0.0;
    s.UnscaledDelta = static_cast<float>(unscaledSeconds);
    // At scale 0.5, a 0.02 s frame adds 0.01 to Scaled and 0.02 to Unscaled; a new scale affects
    // only later frames.
    s.Delta = s.UnscaledDelta * s.Scale;
    s.Unscaled += unscaledSeconds;
    s.Scaled += static_cast<double>(s.Delta);
    ++s.Frames;
}

// Also returns the scale to 1 and forgets the wall clock start.
void Time::Reset() { State() = TimeState(); }

} // namespace Engine
