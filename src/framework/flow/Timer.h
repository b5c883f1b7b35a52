#pragma once

#include "framework/flow/Service.h"

namespace Tech::Flow {

/// Counts frame durations up to a duration in milliseconds, then raises `Elapsed`. A one-shot
/// timer deletes itself when due (before `Elapsed`); an ongoing one starts over from 0.
class Timer : public Service {
public:
    explicit Timer(int64_t duration, bool onGoing = false, std::string name = "timer");

    Engine::Event<> Elapsed;
    /// Raised after every Suspend() and Resume() call, also when the state did not change.
    Engine::Event<> Suspended;
    Engine::Event<> Resumed;

    bool TimedOut = false;
    float ElapsedMS = 0;

    void Step() override;
    void Suspend() override;
    void Resume() override;
    using Service::Suspend;

    void Reset() { ElapsedMS = 0; }
    void ResetDuration(int64_t timeMs) {
        _durationMS = timeMs;
        ElapsedMS = 0;
    }
    void AddTime(int64_t deltaTime) { _durationMS += deltaTime; }

    int64_t DurationMS() const noexcept { return _durationMS; }
    float ElapsedSeconds() const noexcept { return ElapsedMS / 1000.0f; }
    void SetElapsedSeconds(float seconds) { ElapsedMS = seconds * 1000.0f; }
    float DurationSeconds() const noexcept { return static_cast<float>(_durationMS) / 1000.0f; }
    /// Elapsed over duration, clamped to 0..1; a timer of no duration is complete.
    float PercentageComplete() const noexcept;

    std::string ToString() const override;

private:
    int64_t _durationMS;
    bool _onGoing;
};

/// Deletes itself as soon as its condition holds (possibly at construction); routines yield
/// it to wait for a condition.
class Sentry : public Service {
public:
    explicit Sentry(std::function<bool()> condition);
    void Step() override;

protected:
    void OnConstructed() override;

private:
    std::function<bool()> _sentryFunc;
};

/// Runs a queue of steps one after another: each step's transient is started when the
/// previous one has been deleted. Deletes itself after the last.
class Sequencer : public Service {
public:
    using StepFactory = std::function<Ref<Transient>()>;

    Sequencer();
    explicit Sequencer(std::vector<StepFactory> steps);

    void Add(StepFactory step);
    void Start() { _isRunning = true; }
    void Step() override;

protected:
    void OnConstructed() override;

private:
    std::vector<StepFactory> _steps;
    size_t _nextStep = 0;
    Ref<Transient> _currentStep;
    bool _isRunning = false;
    bool _startAtOnce = false;
};

/// An object updated with a time step by whoever calls RealTime::UpdateAll.
class IRealTime {
public:
    virtual ~IRealTime() = default;
    virtual void Update(float dt) = 0;
};

/// A list of objects updated outside the frame step's time base.
class RealTime {
public:
    static void Add(IRealTime* rt);
    static void Remove(IRealTime* rt);
    static void UpdateAll(float dt);
    static void Clear();
};

} // namespace Tech::Flow
