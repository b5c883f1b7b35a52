#pragma once

#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <vector>

namespace Engine {

/// Identifies one registration, for removal.
struct Subscription {
    uint64_t Id = 0;
    explicit operator bool() const noexcept { return Id != 0; }
    bool operator==(const Subscription&) const = default;
};

namespace Detail {
uint64_t NextSubscriptionId() noexcept;

/// The bytes of a member-function pointer, so that registrations can be compared.
using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
template <class M>
MethodKey KeyOf(M method) noexcept {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
}
} // namespace Detail

/// An ordered list of handlers.
///
/// A handler bound to an object holds it weakly and is skipped once the object is freed.
/// Raise runs over a snapshot, so handlers added or removed meanwhile take effect at the
/// next raise. Duplicates are kept, and Remove takes out one registration at a time.
/// An exception from a handler stops the handlers after it.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// A free handler, removed by the returned subscription.
    Subscription Add(Handler handler) { return Push(nullptr, {}, false, std::move(handler)); }

    /// A handler that lives as long as `subscriber`; RemoveAll(subscriber) drops it.
    template <class S>
    Subscription Add(const S* subscriber, Handler handler) {
        return Push(subscriber, {}, false, std::move(handler));
    }

    /// A member function; Remove(subscriber, method) takes one such registration out.
    template <class S, class R, class... P>
    Subscription Add(S* subscriber, R (S::*method)(P...)) {
        Weak<S> weak(subscriber);
        return Push(subscriber, Detail::KeyOf(method), true, [weak, method](Args... args) {
            if (S* self = weak.Get())
                (self->*method)(args...);
        });
    }

    bool Remove(Subscription subscription) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->Id == subscription.Id) {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }

    template <class S, class R, class... P>
    bool Remove(S* subscriber, R (S::*method)(P...)) {
        auto key = Detail::KeyOf(method);
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->HasMethod && it->Method == key && it->Subscriber.Get() == subscriber) {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }

    /// Removes every registration bound to `subscriber`.
    void RemoveAll(const Object* subscriber) {
        std::erase_if(_entries, [&](const Entry& e) { return e.Bound && e.Subscriber.Get() == subscriber; });
    }
    void Clear() { _entries.clear(); }

    void Raise(Args... args) const {
        if (_entries.empty())
            return;
        if (_entries.size() == 1) {
            // The common case needs no snapshot, but must not touch _entries after the call.
            Entry only = _entries.front();
            if (!only.Bound || only.Subscriber.IsAlive())
                only.Call(args...);
            return;
        }
        std::vector<Entry> snapshot(_entries);
        for (const Entry& entry : snapshot) {
            if (entry.Bound && !entry.Subscriber.IsAlive())
                continue;
            entry.Call(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    /// Runs every handler even when some throw, then rethrows the first exception: for
    /// tear-down, which must finish whatever a handler does.
    void RaiseAll(Args... args) const {
        if (_entries.empty())
            return;
        std::vector<Entry> snapshot(_entries);
        std::exception_ptr first;
        for (const Entry& entry : snapshot) {
            if (entry.Bound && !entry.Subscriber.IsAlive())
                continue;
            try {
                entry.Call(args...);
            } catch (...) {
                if (!first)
                    first = std::current_exception();
            }
        }
        if (first)
            std::rethrow_exception(first);
    }

    size_t Count() const noexcept { return _entries.size(); }
    bool Empty() const noexcept { return _entries.empty(); }

private:
    struct Entry {
        uint64_t Id;
        Weak<Object> Subscriber;
        Detail::MethodKey Method;
        bool Bound;
        bool HasMethod;
        Handler Call;
    };

    Subscription Push(const Object* subscriber, Detail::MethodKey key, bool hasMethod, Handler handler) {
        uint64_t id = Detail::NextSubscriptionId();
        _entries.push_back(
            Entry{id, Weak<Object>(subscriber), key, subscriber != nullptr, hasMethod, std::move(handler)});
        return Subscription{id};
    }

    std::vector<Entry> _entries;
};

} // namespace Engine
