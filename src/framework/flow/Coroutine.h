#pragma once

#include "framework/flow/Routine.h"
#include "framework/flow/Service.h"

#include <exception>
#include <functional>
#include <tuple>

namespace Tech::Flow {

/// The service that runs a routine: one segment in each frame step in which it is Running.
/// While it waits for what the routine yielded it is Suspended, and it resumes itself when
/// that is deleted. The timers and child coroutines made for its waits are its dependants.
class Coroutine : public Service {
public:
    using Factory = std::function<Routine()>;

    Coroutine(Factory method, std::string name = {}, bool startImmediately = true);

    Engine::Event<Coroutine&> Resumed;
    Engine::Event<Coroutine&> Suspended;

    /// The routine being run; empty until the first step and after the coroutine stops.
    Routine Current;

    const Ref<Transient>& WaitingOn() const noexcept { return _waitingOn; }
    void SetWaitingOn(const Ref<Transient>& transient) { ResumeAfter(transient); }

    void Step() override;
    /// Waits for `transient` to be deleted; one already deleted costs no wait.
    virtual void ResumeAfter(const Ref<Transient>& transient);
    void ResumeAfter(int durationMs);
    /// The next step starts the routine afresh from its factory.
    void Restart();

    std::string MethodName() const { return _methodName; }
    void SetMethodName(std::string name) { _methodName = std::move(name); }
    std::string_view LastAction() const noexcept { return _lastAction; }

    /// What ended the routine when a segment threw (the exception itself is reported at the
    /// frame's end); none while it runs or after it finished well.
    std::exception_ptr Failure() const noexcept { return _failure; }
    /// Makes a failure anywhere below this routine end it too: the routines it yields run with
    /// the same rule, and a coroutine it waits on that fails passes its failure up instead of
    /// resuming it; a failed coroutine under the rule is deleted at once. For sequences such
    /// as start-up, which cannot go on with a step missing.
    void SetEndsWithFailures(bool ends) noexcept { _endsWithFailures = ends; }
    std::string ToString() const override;

protected:
    void OnConstructed() override;
    void StopService() override;
    Factory Method;

private:
    void Apply(Wait& wait);
    void OnAwaitedDeleted(Transient&);
    void OnAwaitedCanceled(Transient&);
    void Fail(std::exception_ptr failure);
    /// A child coroutine for a yielded routine, under the same failure rule as this one.
    Ref<Coroutine> NewChild(Factory method);

    Ref<Transient> _waitingOn;
    bool _needsRestart = true;
    bool _startImmediately;
    bool _endsWithFailures = false;
    std::exception_ptr _failure;
    const char* _lastAction = "";
    std::string _methodName;
};

template <class C, class... P, class... A>
Ref<Coroutine> Transient::NewCoroutine(Routine (C::*method)(P...), C* object, A&&... args) {
    Weak<C> self(object);
    auto bound = std::make_tuple(std::decay_t<A>(std::forward<A>(args))...);
    return NewCoroutine([self, method, bound]() {
        C* target = self.operator->();
        return std::apply([&](const auto&... a) { return (target->*method)(a...); }, bound);
    });
}

} // namespace Tech::Flow
