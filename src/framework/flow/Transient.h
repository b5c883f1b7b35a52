#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tech::Flow {

using Engine::Ref;
using Engine::Weak;

class Barrier;
class Coroutine;
class Routine;
class Service;
class Timer;
template <class T>
class Future;

/// The `Deleted` event: a handler added to a transient that is already deleted is called at
/// once instead of being stored.
class DeletedEvent : public Engine::Event<class Transient&> {
public:
    using Base = Engine::Event<Transient&>;
    explicit DeletedEvent(Transient& owner) : _owner(&owner) {}
    DeletedEvent(const DeletedEvent&) = delete;

    Engine::Subscription Add(Handler handler);
    template <class S>
    Engine::Subscription Add(const S* subscriber, Handler handler);
    template <class S, class R, class... P>
    Engine::Subscription Add(S* subscriber, R (S::*method)(P...));

private:
    friend class Transient;
    bool OwnerDeleted() const;
    Transient* _owner;
};

/// The unit of lifetime. A transient owns its dependants and ends exactly once by Delete(),
/// which deletes them first, in the order they were attached, then raises `Deleted`.
/// Deleted is not freed: a deleted transient stays readable for whoever holds it.
class Transient : public Engine::Object {
public:
    /// The length of the current frame in milliseconds, written by the frame driver.
    static inline float DeltaTimeMS = 16.666666f;
    static float DeltaTimeSeconds() { return DeltaTimeMS / 1000.0f; }

    explicit Transient(std::string name = "transient");
    /// A clone: a transient of its own with a new id, no dependants and no `Deleted`
    /// handlers; every other field keeps the copied value.
    Transient(const Transient& other);
    Transient& operator=(const Transient&) = delete;
    ~Transient() override;

    std::string Name;
    DeletedEvent Deleted{*this};
    /// Raised by Cancel(); a handler added to a canceled transient is only stored.
    Engine::Event<Transient&> Canceled;

    bool IsDeleted() const noexcept { return _isDeleted; }
    bool IsCanceled() const noexcept { return _isCanceled; }
    int32_t Id() const noexcept { return _id; }
    bool IsService() const noexcept { return _isService; }

    static bool IsNullOrDeleted(const Transient* t) noexcept { return !t || t->IsDeleted(); }
    static bool IsNullOrDeleted(const Ref<Transient>& t) noexcept { return IsNullOrDeleted(t.Get()); }
    static bool IsNotNullAndNotDeleted(const Transient* t) noexcept { return !IsNullOrDeleted(t); }

    /// Ends the transient's life: dependants first, then `Deleted`, then it leaves the
    /// registry. When a dependant or handler throws, the tear-down still finishes and the
    /// first exception is rethrown at the end.
    void Delete();

    /// A transient that is finished already, for callers that must return something to wait on.
    static Ref<Transient> DeletedTransient();

    template <class T>
    T& SetDependant(T& dependant) {
        AttachDependant(dependant);
        return dependant;
    }
    template <class T>
    Ref<T> SetDependant(Ref<T> dependant) {
        if (dependant)
            AttachDependant(*dependant);
        return dependant;
    }
    /// Makes this transient a dependant of `owner`; nothing with null.
    Transient& DependsOn(Transient* owner);
    Transient& DependsOn(const Ref<Transient>& owner) { return DependsOn(owner.Get()); }
    void TransferDependant(Transient& dependant, Transient& newOwner);

    /// Everything below this transient in post-order: each dependant's subtree, then it.
    std::vector<Ref<Transient>> GetDependantsRecursive() const;
    std::vector<Ref<Transient>> GetDependantsRecursive(std::vector<std::string>& debug) const;
    void ClearDeletedSubscriptions();

    std::string ToString() const override;

    // Factories: each makes a dependant of this transient (already deleted when this is).
    Ref<Transient> NewTransient(std::string name = {});
    Ref<Service> NewService();
    Ref<Coroutine> NewCoroutine(std::function<Routine()> method, bool startImmediate = true,
                                std::string name = {});
    /// A coroutine over a member routine of `object`: `NewCoroutine(&Lamp::Blink, this)`.
    template <class C, class... P, class... A>
    Ref<Coroutine> NewCoroutine(Routine (C::*method)(P...), C* object, A&&... args);
    Ref<Timer> NewTimer(int interval, bool ongoing = false, std::string name = {});
    Ref<Timer> NewTimerf(float interval, bool ongoing = false);
    Ref<Timer> NewSchedule(int interval, std::function<void()> action);
    Ref<Timer> NewSchedulef(float interval, std::function<void()> action);
    Ref<Timer> NewScheduleOnce(int interval, std::function<void()> action);
    Ref<Timer> NewScheduleOncef(float interval, std::function<void()> action);
    template <class T>
    Ref<Future<T>> NewFuture();
    template <class... B>
    Ref<Barrier> NewBarrier(B&&... blocks);

    /// Steps every running service once, in construction order; see Service.
    static void StepAll();
    /// Live transients in the registry; for diagnostics and tests.
    static size_t RegisteredCount();
    /// The registry in construction order; for diagnostics and tests.
    static std::vector<Ref<Transient>> Registered();

protected:
    const std::vector<Ref<Transient>>& GetDependants() const { return _dependants; }
    /// Takes the transient out of the registry without deleting it; raises `Canceled`.
    void Cancel();

    /// Set by Service: only services go into the frame's step list.
    bool _isService = false;
    /// Marks the transient a service and puts it at the end of the registry's list of services.
    void RegisterService();

private:
    void Register();
    void Unregister();
    /// Takes a service off the registry's list of services; the caller holds the lock.
    void UnlistService();
    void AttachDependant(Transient& dependant);
    void RemoveDependant(Transient& dependant);
    void CollectDependants(std::vector<Ref<Transient>>& out, std::vector<std::string>* debug) const;

    bool _isDeleted = false;
    bool _isCanceled = false;
    int32_t _id = -1;
    std::vector<Ref<Transient>> _dependants;

    // The registry is an intrusive list in construction order; it holds a strong reference.
    bool _registered = false;
    Transient* _prev = nullptr;
    Transient* _next = nullptr;
    // Services are also on a list of their own, in the same order, so that a frame's step
    // list does not walk every live transient.
    bool _serviceListed = false;
    Transient* _prevService = nullptr;
    Transient* _nextService = nullptr;
};

inline bool DeletedEvent::OwnerDeleted() const { return _owner->IsDeleted(); }

template <class S>
Engine::Subscription DeletedEvent::Add(const S* subscriber, Handler handler) {
    if (OwnerDeleted()) {
        handler(*_owner);
        return {};
    }
    return Base::Add(subscriber, std::move(handler));
}

template <class S, class R, class... P>
Engine::Subscription DeletedEvent::Add(S* subscriber, R (S::*method)(P...)) {
    if (OwnerDeleted()) {
        (subscriber->*method)(*_owner);
        return {};
    }
    return Base::Add(subscriber, method);
}

} // namespace Tech::Flow
