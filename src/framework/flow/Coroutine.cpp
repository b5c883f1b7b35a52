#include "framework/flow/Coroutine.h"

#include "framework/flow/Barrier.h"
#include "framework/flow/Timer.h"

#include <memory>

namespace Tech::Flow {

Coroutine::Coroutine(Factory method, std::string name, bool startImmediately)
    : Service(std::move(name)), Method(std::move(method)), _startImmediately(startImmediately) {
    // A deleted coroutine is never stepped again, so its routine and its factory can go: a
    // routine left waiting, or a factory that captured its owner, would otherwise keep that
    // owner alive for ever, and the owner often holds the coroutine in turn.
    Deleted.Add(this, [this](Transient&) {
        Current.Reset();
        Method = nullptr;
    });
}

void Coroutine::OnConstructed() {
    if (_startImmediately)
        Step();
}

void Coroutine::Step() {
    // An owner that resumes what it suspended may put a coroutine back to running while it
    // waits (one that ran on while its owner was held and started a wait meanwhile): it goes on
    // when what it waits for ends, not before.
    if (_waitingOn && !_waitingOn->IsDeleted()) {
        SetState(EServiceState::Suspended);
        return;
    }
    if (_needsRestart) {
        _lastAction = "(RE)Started";
        Current = Method ? Method() : Routine();
        _needsRestart = false;
    }
    bool yielded = false;
    try {
        yielded = Current.Advance();
    } catch (...) {
        Fail(std::current_exception());
        throw;
    }
    // The segment may have deleted this coroutine (its owner, say): then nothing is left to do.
    if (IsDeleted())
        return;
    if (!yielded) {
        _lastAction = "Finished";
        Delete();
        return;
    }
    try {
        Apply(Current.Yielded());
    } catch (...) {
        // A child that failed in its first step, inside this one.
        if (_endsWithFailures)
            Fail(std::current_exception());
        throw;
    }
}

void Coroutine::Fail(std::exception_ptr failure) {
    _lastAction = "Failed";
    if (!_failure)
        _failure = std::move(failure);
    // Under the failure rule whoever waits learns of it now; otherwise the routine is over and
    // the coroutine finishes at its next step, as any routine that ended.
    if (_endsWithFailures && !IsDeleted())
        Delete();
}

Ref<Coroutine> Coroutine::NewChild(Factory method) {
    if (!_endsWithFailures)
        return NewCoroutine(std::move(method));
    auto child = NewCoroutine(std::move(method), false);
    child->_endsWithFailures = true;
    if (!IsDeleted())
        child->Step();
    return child;
}

void Coroutine::Apply(Wait& wait) {
    switch (wait.GetKind()) {
    case Wait::Kind::Frame: _lastAction = "Stepped"; return;
    case Wait::Kind::Transient: {
        const auto& transient = wait.GetTransient();
        if (auto* barrier = dynamic_cast<Barrier*>(transient.Get())) {
            Ref<Transient> keep = transient;
            barrier->YieldedOn();
            ResumeAfter(keep);
            return;
        }
        ResumeAfter(transient);
        return;
    }
    case Wait::Kind::Milliseconds: {
        auto ms = static_cast<int32_t>(wait.Milliseconds());
        if (ms < 1)
            return;
        ResumeAfter(NewTimer(ms, false, "Coroutine"));
        return;
    }
    case Wait::Kind::Seconds: {
        float seconds = wait.Seconds();
        if (!(seconds > 0.0f))
            return;
        ResumeAfter(NewTimer(static_cast<int>(seconds * 1000.0f), false, "Coroutine"));
        return;
    }
    case Wait::Kind::Factory: ResumeAfter(NewChild(wait.TakeFactory())); return;
    case Wait::Kind::Routine: {
        // The child's factory hands out the yielded routine once.
        auto routine = std::make_shared<Routine>(wait.TakeRoutine());
        ResumeAfter(NewChild([routine]() { return std::move(*routine); }));
        return;
    }
    }
}

void Coroutine::ResumeAfter(const Ref<Transient>& transient) {
    if (!transient || _waitingOn)
        throw Engine::InvalidArgumentError(std::string("Invalid state to resume after: ") + ToString() +
                                           (transient ? " already waits" : " yielded nothing to wait on"));
    if (transient->IsDeleted())
        return;
    if (State() == EServiceState::Running) {
        Suspended.Raise(*this);
        SetState(EServiceState::Suspended);
    }
    transient->Deleted.Add(this, &Coroutine::OnAwaitedDeleted);
    transient->Canceled.Add(this, &Coroutine::OnAwaitedCanceled);
    _waitingOn = transient;
}

void Coroutine::ResumeAfter(int durationMs) { ResumeAfter(NewTimer(durationMs, false, "Coroutine")); }

void Coroutine::OnAwaitedDeleted(Transient& awaited) {
    if (_waitingOn.Get() != &awaited)
        return;
    _waitingOn = nullptr;
    awaited.Canceled.Remove(this, &Coroutine::OnAwaitedCanceled);
    if (IsDeleted())
        return;
    if (_endsWithFailures)
        if (auto* child = dynamic_cast<Coroutine*>(&awaited); child && child->Failure()) {
            Fail(child->Failure());
            return;
        }
    if (State() == EServiceState::Running)
        return;
    if (State() == EServiceState::Stopped)
        return;
    Resumed.Raise(*this);
    SetState(EServiceState::Running);
    _lastAction = "Resumed";
}

void Coroutine::OnAwaitedCanceled(Transient& awaited) {
    if (_waitingOn.Get() == &awaited)
        Cancel();
}

void Coroutine::Restart() {
    _needsRestart = true;
    SetState(EServiceState::Running);
}

void Coroutine::StopService() { Current.Reset(); }

std::string Coroutine::ToString() const {
    std::string name = !Name.empty() ? Name : !_methodName.empty() ? _methodName : "unknown coroutine";
    return name + " Running: " + (Running() ? "True" : "False") + ", Last Action: " + _lastAction;
}

} // namespace Tech::Flow
