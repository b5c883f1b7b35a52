/*
 * Implements services that can end by themselves, after a time, on a condition or at the end of a
 * queue of steps, and a separate list of objects updated on demand. The services work in Step()
 * and call Delete() when finished, which is what a routine waiting for them sees. RealTime keeps
 * plain pointers in one shared list and owns nothing, so an object has to be removed before it is
 * destroyed.
 */
#include "framework/flow/Timer.h"

#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"

namespace Tech::Flow {

Timer::Timer(int64_t duration, bool onGoing, std::string name)
    : Service(std::move(name)), _durationMS(duration), _onGoing(onGoing) {
    if (duration < 0)
        throw Engine::InvalidArgumentError("Cannot create a timer with duration of less than 0");
}

void Timer::Step() {
    Service::Step();
    ElapsedMS += DeltaTimeMS;
    if (ElapsedMS >= static_cast<float>(_durationMS)) {
        TimedOut = true;
        if (_onGoing) {
            // The overshoot is dropped, not carried over: with a duration of 100 and steps of 40,
            // the timer is due at 120 and counts again from 0.
            ElapsedMS = 0;
        } else {
            ElapsedMS = static_cast<float>(_durationMS);
            Delete();
        }
        Elapsed.Raise();
    }
}

void Timer::Suspend() {
    Service::Suspend();
    Suspended.Raise();
}

void Timer::Resume() {
    Service::Resume();
    Resumed.Raise();
}

float Timer::PercentageComplete() const noexcept {
    if (_durationMS == 0)
        return 1.0f;
    float share = (ElapsedMS / 1000.0f) / (static_cast<float>(_durationMS) / 1000.0f);
    return share < 0 ? 0.0f : share > 1 ? 1.0f : share;
}

std::string Timer::ToString() const {
    return Engine::Format("Timer {2}, - elapsed:{0} duration:{1}", ElapsedMS, _durationMS, Name);
}

Sentry::Sentry(std::function<bool()> condition) : Service("Sentry"), _sentryFunc(std::move(condition)) {}

// A condition that already holds ends the sentry here, so yielding it costs no wait.
void Sentry::OnConstructed() {
    if (_sentryFunc())
        Delete();
}

void Sentry::Step() {
    Service::Step();
    if (_sentryFunc())
        Delete();
}

Sequencer::Sequencer() : Service("service") {}

Sequencer::Sequencer(std::vector<StepFactory> steps) : Service("service"), _steps(std::move(steps)) {
    _isRunning = true;
    _startAtOnce = true;
}

void Sequencer::OnConstructed() {
    if (_startAtOnce)
        Step();
}

void Sequencer::Add(StepFactory step) {
    if (IsDeleted())
        throw Engine::Error("Tried adding to the sequence after it had completed it's job: step factory");
    _steps.push_back(std::move(step));
}

void Sequencer::Step() {
    if (!_isRunning)
        return;
    Service::Step();
    if (_currentStep && !_currentStep->IsDeleted())
        return;
    // Steps can still be added while the last one runs; the sequence ends at the first Step() that
    // finds none left.
    if (_nextStep >= _steps.size()) {
        Delete();
        return;
    }
    // Moved out and counted before the call, so the factory may itself Add() steps, which can
    // reallocate `_steps`.
    auto factory = std::move(_steps[_nextStep++]);
    _currentStep = factory();
}

namespace {
struct RealTimeList {
    std::vector<IRealTime*> Items;
    std::vector<size_t> Removed;
};
RealTimeList& List() {
    static RealTimeList list;
    static bool registered = [] {
        Engine::StaticReset::Register("RealTime", [] { RealTime::Clear(); });
        return true;
    }();
    (void)registered;
    return list;
}
} // namespace

void RealTime::Add(IRealTime* rt) { List().Items.push_back(rt); }

void RealTime::Remove(IRealTime* rt) {
    auto& list = List();
    for (size_t i = 0; i < list.Items.size(); ++i) {
        if (list.Items[i] == rt) {
            list.Items.erase(list.Items.begin() + static_cast<ptrdiff_t>(i));
            list.Removed.push_back(i);
            return;
        }
    }
}

void RealTime::UpdateAll(float dt) {
    auto& list = List();
    list.Removed.clear();
    // If B in A, B, C removes itself at place 1, `i` moves on to 2 and `Removed` holds 1; as 1 <
    // 2, `i` goes back to 1, where C now stands.
    for (size_t i = 0;; ++i) {
        // Removals before this place shifted the element that is due next; account for them
        // before the bound check, or the last element would be skipped.
        for (size_t at : list.Removed)
            if (at < i)
                --i;
        list.Removed.clear();
        if (i >= list.Items.size())
            break;
        list.Items[i]->Update(dt);
    }
}

void RealTime::Clear() {
    List().Items.clear();
    List().Removed.clear();
}

} // namespace Tech::Flow
