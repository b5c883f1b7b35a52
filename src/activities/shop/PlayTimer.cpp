/*
 * Runs the shop's countdown on a timer made by the owner and turns its ticks into whole-second
 * steps. StartTimer sets the length and hooks up the timer, TimerTick then moves the countdown and
 * the elapsed share together, and TimerElapsed announces the end and deletes the timer.
 */
#include "activities/shop/PlayTimer.h"

#include "framework/flow/Timer.h"
#include "framework/flow/Transient.h"

#include "engine/core/Diagnostics.h"

#include <algorithm>

namespace Client::Activities::OrvaneMart {

PlayTimer::PlayTimer(Tech::Flow::Transient& owner) : _owner(&owner) {}

Tech::Flow::Transient* PlayTimer::CountdownTimerTrans() const {
    auto* timer = _timer.Get();
    return timer && !timer->IsDeleted() ? timer : nullptr;
}

void PlayTimer::StartTimer(float minutes) {
    auto* owner = _owner.Get();
    if (minutes <= 0 || !owner) {
        Engine::Diagnostics::Report(Engine::Severity::Error, "OrvaneMart",
                                    " Can't start a timer of 0 minutes");
        return;
    }
    // Whole minutes and the rest are split, and part seconds are cut off: 2.5 gives 2 minutes and
    // 30 seconds.
    auto whole = static_cast<int64_t>(minutes);
    auto seconds =
        static_cast<int64_t>((minutes - static_cast<float>(whole)) * static_cast<float>(SecondsPerMinute));
    _countdownTime = std::chrono::minutes(whole) + Seconds(seconds);
    _totalPlayTimeInSeconds = static_cast<double>(_countdownTime.count());
    // Starts at the full length, not 0, so a first tick at 0 elapsed seconds counts as a change:
    // 300 becomes 299 at once.
    _timerLastSeconds = static_cast<int32_t>(_totalPlayTimeInSeconds);
    auto timer = owner->NewTimer(static_cast<int>(_countdownTime.count() * 1000));
    Engine::Weak<PlayTimer> self(this);
    timer->Tick.Add([self] {
        if (auto* timer = self.Get())
            timer->TimerTick();
    });
    timer->Elapsed.Add([self] {
        if (auto* timer = self.Get())
            timer->TimerElapsed();
    });
    _timer = Engine::Weak<Tech::Flow::Timer>(timer.Get());
    Started.Raise(_countdownTime);
}

void PlayTimer::TimerTick() {
    auto* timer = _timer.Get();
    if (!timer)
        return;
    auto elapsed = static_cast<int32_t>(timer->ElapsedSeconds());
    if (elapsed == _timerLastSeconds)
        return;
    _percentageOfPlayTimeElapsed =
        std::clamp(static_cast<float>(timer->ElapsedSeconds() / _totalPlayTimeInSeconds), 0.0f, 1.0f);
    _countdownTime -= Seconds(1);
    Ticked.Raise(_countdownTime);
    _timerLastSeconds = elapsed;
}

void PlayTimer::TimerElapsed() {
    // Raised before the delete, so listeners run while the timer still exists.
    Finished.Raise();
    if (auto* timer = _timer.Get(); timer && !timer->IsDeleted())
        timer->Delete();
}

} // namespace Client::Activities::OrvaneMart
