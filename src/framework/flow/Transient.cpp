/*
 * Keeps the live transients in a linked registry, ties their lifetimes together through
 * dependants, and steps the services among them. The registry holds one strong reference to each
 * transient from Register() to Unregister(), so a transient lives on without other holders until
 * it is deleted or cancelled. Services are linked into a second list, which StepAll() copies and
 * walks. Delete() ends the dependants first, then raises `Deleted`, then leaves the registry. The
 * factories at the end make each new transient a dependant of the one they are called on.
 */
#include "framework/flow/Transient.h"

#include <algorithm>

#include "framework/flow/Coroutine.h"
#include "framework/flow/Service.h"
#include "framework/flow/Timer.h"

#include <algorithm>
#include <mutex>

namespace Tech::Flow {

namespace {

/// The registry of live transients in construction order, and the framework's one lock.
struct Registry {
    std::mutex Lock;
    Transient* Head = nullptr;
    Transient* Tail = nullptr;
    Transient* ServiceHead = nullptr;
    Transient* ServiceTail = nullptr;
    size_t Count = 0;
    int32_t NextId = 0;
    /// The frame's step list, reused every frame.
    std::vector<Service*> StepList;
};

Registry& TheRegistry() {
    // Never freed, so a transient destroyed while the process exits still finds the registry and
    // its lock.
    static auto* registry = new Registry();
    return *registry;
}

} // namespace

Engine::Subscription DeletedEvent::Add(Handler handler) {
    // A handler that comes too late still runs, once and at once; the subscription returned is
    // empty because there is nothing left to undo.
    if (OwnerDeleted()) {
        handler(*_owner);
        return {};
    }
    return Base::Add(std::move(handler));
}

Transient::Transient(std::string name) : Name(std::move(name)) { Register(); }

Transient::Transient(const Transient& other)
    : Engine::Object(other), Name(other.Name), Canceled(other.Canceled), _isService(other._isService),
      _isDeleted(other._isDeleted), _isCanceled(other._isCanceled) {
    Register();
}

Transient::~Transient() {
    // Only reached while registered when a derived constructor threw.
    if (_registered) {
        // Unlinks here instead of calling Unregister(), which would go on to release a reference
        // to an object already being destroyed.
        auto& r = TheRegistry();
        std::lock_guard lock(r.Lock);
        (_prev ? _prev->_next : r.Head) = _next;
        (_next ? _next->_prev : r.Tail) = _prev;
        --r.Count;
        UnlistService();
    }
}

void Transient::Register() {
    auto& r = TheRegistry();
    {
        std::lock_guard lock(r.Lock);
        _prev = r.Tail;
        _next = nullptr;
        (r.Tail ? r.Tail->_next : r.Head) = this;
        r.Tail = this;
        ++r.Count;
        _registered = true;
    }
    Ref<Transient>(this).Detach(); // the registry's strong reference
    _id = r.NextId++;
}

void Transient::Unregister() {
    auto& r = TheRegistry();
    {
        std::lock_guard lock(r.Lock);
        // Makes a second call harmless: after Cancel(), a later Delete() comes here again, and the
        // registry's one reference must not be released twice.
        if (!_registered)
            return;
        (_prev ? _prev->_next : r.Head) = _next;
        (_next ? _next->_prev : r.Tail) = _prev;
        _prev = _next = nullptr;
        _registered = false;
        --r.Count;
        UnlistService();
    }
    // Drop the registry's reference; the storage stays until the frame is over.
    Ref<Transient>(this, Ref<Transient>::AdoptTag{}).Reset();
}

void Transient::RegisterService() {
    _isService = true;
    auto& r = TheRegistry();
    std::lock_guard lock(r.Lock);
    if (!_registered || _serviceListed)
        return;
    _prevService = r.ServiceTail;
    _nextService = nullptr;
    (r.ServiceTail ? r.ServiceTail->_nextService : r.ServiceHead) = this;
    r.ServiceTail = this;
    _serviceListed = true;
}

// The caller must hold the registry lock: it is not recursive, so taking it here as well would
// deadlock.
void Transient::UnlistService() {
    if (!_serviceListed)
        return;
    auto& r = TheRegistry();
    (_prevService ? _prevService->_nextService : r.ServiceHead) = _nextService;
    (_nextService ? _nextService->_prevService : r.ServiceTail) = _prevService;
    _prevService = _nextService = nullptr;
    _serviceListed = false;
}

Ref<Transient> Transient::DeletedTransient() {
    auto t = Engine::New<Transient>("Deleted Transient");
    t->Delete();
    return t;
}

void Transient::AttachDependant(Transient& dependant) {
    // An ended owner can no longer end anything later, so the newcomer is deleted now. This also
    // keeps the loop in Delete() from being fed new dependants.
    if (_isDeleted) {
        dependant.Delete();
        return;
    }
    // Two transients that each end with the other (a wait owned by an object that is to go when
    // the wait ends) are not held both ways: the walks over dependants would go round for ever.
    // The one already held just ends with this one.
    if (std::any_of(dependant._dependants.begin(), dependant._dependants.end(),
                    [this](const Ref<Transient>& held) { return held.Get() == this; })) {
        Deleted.Add(&dependant, [held = Engine::Weak<Transient>(&dependant)](Transient&) {
            if (auto* other = held.Get())
                other->Delete();
        });
        return;
    }
    // The entry goes in before the handler: for a dependant that has already been deleted the
    // handler runs at once, and it must find the entry to take it out.
    _dependants.emplace_back(&dependant);
    dependant.Deleted.Add(this, &Transient::RemoveDependant);
}

void Transient::RemoveDependant(Transient& dependant) {
    for (auto it = _dependants.begin(); it != _dependants.end(); ++it) {
        if (it->Get() == &dependant) {
            _dependants.erase(it);
            return;
        }
    }
}

Transient& Transient::DependsOn(Transient* owner) {
    if (owner)
        owner->SetDependant(*this);
    return *this;
}

void Transient::TransferDependant(Transient& dependant, Transient& newOwner) {
    // Keeps the dependant alive between leaving the old owner's list and entering the new one's.
    Ref<Transient> keep(&dependant);
    RemoveDependant(dependant);
    dependant.Deleted.Remove(this, &Transient::RemoveDependant);
    newOwner.SetDependant(dependant);
}

// Depth first, with different orders for the two outputs. If this holds B and B holds C, `out`
// receives C, B while `debug` receives B, C, so their indexes do not match.
void Transient::CollectDependants(std::vector<Ref<Transient>>& out, std::vector<std::string>* debug) const {
    for (const auto& dependant : _dependants) {
        if (debug)
            debug->push_back(dependant->ToString());
        dependant->CollectDependants(out, debug);
        out.push_back(dependant);
    }
}

std::vector<Ref<Transient>> Transient::GetDependantsRecursive() const {
    std::vector<Ref<Transient>> out;
    CollectDependants(out, nullptr);
    return out;
}

std::vector<Ref<Transient>> Transient::GetDependantsRecursive(std::vector<std::string>& debug) const {
    debug.push_back(ToString());
    std::vector<Ref<Transient>> out;
    CollectDependants(out, &debug);
    return out;
}

void Transient::ClearDeletedSubscriptions() { Deleted.Clear(); }

void Transient::Delete() {
    if (_isDeleted)
        return;
    // Set before anything else, so a handler or dependant that calls Delete() on this transient
    // again returns at once.
    _isDeleted = true;
    std::exception_ptr first;
    while (!_dependants.empty()) {
        // The dependant's own `Deleted` handler erases it from the list during Delete(), so this
        // reference keeps it alive, and the loop takes the front anew each time instead of holding
        // an iterator.
        Ref<Transient> dependant = _dependants.front();
        if (!dependant->IsDeleted()) {
            try {
                dependant->Delete();
            } catch (...) {
                if (!first)
                    first = std::current_exception();
            }
        }
        // Normally its own `Deleted` took it out; a throwing tear-down may not have.
        if (!_dependants.empty() && _dependants.front() == dependant)
            _dependants.erase(_dependants.begin());
    }
    try {
        Deleted.RaiseAll(*this);
    } catch (...) {
        if (!first)
            first = std::current_exception();
    }
    // The event can never be raised again (a later handler runs at once), and handlers that
    // hold the transient itself would otherwise keep it alive for ever.
    Deleted.Clear();
    // Reached even when a dependant or handler threw; the first exception is passed on only after
    // the teardown is complete.
    Unregister();
    if (first)
        std::rethrow_exception(first);
}

// Leaves the registry, and for a service the step list, without deleting dependants or raising
// `Deleted`. Holders learn of it through `Canceled`, and IsDeleted() does not change.
void Transient::Cancel() {
    _isCanceled = true;
    Unregister();
    Canceled.Raise(*this);
}

std::string Transient::ToString() const { return Name + "(" + std::to_string(_id) + ")"; }

void Transient::StepAll() {
    auto& r = TheRegistry();
    auto& list = r.StepList;
    // Each pass starts empty, also after a pass that a throwing step cut short.
    list.clear();
    {
        std::lock_guard lock(r.Lock);
        for (Transient* t = r.ServiceHead; t; t = t->_nextService)
            list.push_back(static_cast<Service*>(t));
    }
    // Runs without the lock, since a step may create or delete transients, which takes it. A
    // service created now waits for the next pass. One deleted by an earlier step is still in the
    // list, but its stop handler has set it to Stopped, so Running() skips it.
    for (size_t i = 0; i < list.size(); ++i) {
        Service* service = list[i];
        if (service->Running())
            service->Step();
    }
    list.clear();
}

size_t Transient::RegisteredCount() {
    auto& r = TheRegistry();
    std::lock_guard lock(r.Lock);
    return r.Count;
}

std::vector<Ref<Transient>> Transient::Registered() {
    auto& r = TheRegistry();
    // Held while the references are taken, so no transient can leave the list halfway through the
    // walk.
    std::lock_guard lock(r.Lock);
    std::vector<Ref<Transient>> all;
    for (Transient* t = r.Head; t; t = t->_next)
        all.emplace_back(t);
    return all;
}

// Factories.

Ref<Transient> Transient::NewTransient(std::string name) {
    return SetDependant(Engine::New<Transient>(name.empty() ? std::string(ClassName()) : std::move(name)));
}

Ref<Service> Transient::NewService() { return SetDependant(Engine::New<Service>("service")); }

Ref<Coroutine> Transient::NewCoroutine(std::function<Routine()> method, bool startImmediate,
                                       std::string name) {
    // A deleted owner deletes the new coroutine as soon as it is attached, so its first segment
    // must not run before that.
    bool immediate = startImmediate && !_isDeleted;
    if (name.empty())
        name = std::string(ClassName()) + "_routine";
    return SetDependant(Engine::New<Coroutine>(std::move(method), std::move(name), immediate));
}

Ref<Timer> Transient::NewTimer(int interval, bool ongoing, std::string name) {
    return SetDependant(
        Engine::New<Timer>(interval, ongoing, name.empty() ? std::string(ClassName()) : std::move(name)));
}

Ref<Timer> Transient::NewTimerf(float interval, bool ongoing) {
    // The cast truncates: 0.25 gives 250 ms, while 0.0005 gives 0, a timer that is due on its
    // first step.
    return NewTimer(static_cast<int>(interval * 1000.0f), ongoing);
}

Ref<Timer> Transient::NewSchedule(int interval, std::function<void()> action) {
    auto timer = NewTimer(interval, true);
    timer->Elapsed.Add(std::move(action));
    return timer;
}

Ref<Timer> Transient::NewSchedulef(float interval, std::function<void()> action) {
    return NewSchedule(static_cast<int>(interval * 1000.0f), std::move(action));
}

Ref<Timer> Transient::NewScheduleOnce(int interval, std::function<void()> action) {
    // A one-shot timer deletes itself before raising `Elapsed`, so `action` runs when the timer
    // already reads as deleted.
    auto timer = NewTimer(interval, false);
    timer->Elapsed.Add(std::move(action));
    return timer;
}

Ref<Timer> Transient::NewScheduleOncef(float interval, std::function<void()> action) {
    return NewScheduleOnce(static_cast<int>(interval * 1000.0f), std::move(action));
}

} // namespace Tech::Flow
