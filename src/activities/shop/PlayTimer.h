#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <chrono>
#include <cstdint>

namespace Tech::Flow {
class Timer;
class Transient;
} // namespace Tech::Flow

namespace Client::Activities::OrvaneMart {

/// Counts the shift down in whole seconds. The first step after the start already shows one
/// second less (04:59 of five minutes), and every change of the whole elapsed second takes
/// exactly one second off, also over a frame longer than a second.
class PlayTimer : public Engine::Object {
public:
    using Seconds = std::chrono::seconds;
    static constexpr int32_t SecondsPerMinute = 60;

    /// `owner` holds the underlying timer.
    explicit PlayTimer(Tech::Flow::Transient& owner);

    Engine::Event<Seconds> Started;
    Engine::Event<Seconds> Ticked;
    Engine::Event<> Finished;

    /// A start of no time logs an error and leaves the timer idle.
    void StartTimer(float minutes);

    float PercentageOfPlayTimeElapsed() const noexcept { return _percentageOfPlayTimeElapsed; }
    Seconds Countdown() const noexcept { return _countdownTime; }
    /// The underlying timer, deleted once the time is over; empty before the start.
    Tech::Flow::Transient* CountdownTimerTrans() const;

private:
    void TimerTick();
    void TimerElapsed();

    float _percentageOfPlayTimeElapsed = 0;
    Seconds _countdownTime{0};
    Engine::Weak<Tech::Flow::Timer> _timer;
    Engine::Weak<Tech::Flow::Transient> _owner;
    int32_t _timerLastSeconds = 0;
    double _totalPlayTimeInSeconds = 0;
};

} // namespace Client::Activities::OrvaneMart
