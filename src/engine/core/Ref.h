#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace Engine {

namespace Detail {
[[noreturn]] void ThrowEmptyRef(const char* what);
}

/// An intrusive strong reference. Points down: at what you made or wait for.
/// Following an empty one throws NullReferenceError.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}

    /// Takes a reference to an object that something else already keeps alive (`this`,
    /// a `T&` parameter): legal for the whole frame because storage is never freed in it.
    explicit Ref(T* object) noexcept : _object(object) {
        if (_object)
            Retain();
    }
    /// Takes over a reference that was counted already (one left by Detach()).
    struct AdoptTag {};
    Ref(T* object, AdoptTag) noexcept : _object(object) {}
    Ref(const Ref& other) noexcept : Ref(other._object) {}
    Ref(Ref&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) noexcept : Ref(static_cast<T*>(other.Get())) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept : _object(static_cast<T*>(other.Detach())) {}
    ~Ref() { Reset(); }

    Ref& operator=(const Ref& other) noexcept {
        Ref(other).Swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref(std::move(other)).Swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }

    void Reset() noexcept {
        if (auto* object = std::exchange(_object, nullptr))
            static_cast<const Object*>(object)->Release();
    }
    void Swap(Ref& other) noexcept { std::swap(_object, other._object); }

    T* Get() const noexcept { return _object; }
    T* operator->() const {
        if (!_object)
            Detail::ThrowEmptyRef("Followed an empty Ref");
        return _object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return _object != nullptr; }

    /// Gives up the reference without releasing it; for converting moves.
    T* Detach() noexcept { return std::exchange(_object, nullptr); }

    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return _object == other.Get();
    }
    bool operator==(std::nullptr_t) const noexcept { return _object == nullptr; }
    bool operator==(const T* other) const noexcept { return _object == other; }

private:
    void Retain() const noexcept { static_cast<const Object*>(_object)->Retain(); }
    T* _object = nullptr;
};

/// A reference that does not keep its object: it reads as empty once the object is freed.
/// Points up and sideways: at an owner, a peer, a subscriber.
template <class T>
class Weak {
public:
    Weak() noexcept = default;
    Weak(std::nullptr_t) noexcept {}
    Weak(const T* object) : _block(object ? static_cast<const Object*>(object)->WeakBlockOf() : nullptr) {
        if (_block)
            _block->Retain();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Ref<U>& ref) : Weak(static_cast<const T*>(ref.Get())) {}
    Weak(const Weak& other) noexcept : _block(other._block) {
        if (_block)
            _block->Retain();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& other) noexcept : Weak(static_cast<const T*>(other.Get())) {}
    Weak(Weak&& other) noexcept : _block(std::exchange(other._block, nullptr)) {}
    ~Weak() { Reset(); }

    /// A reference to an object that the caller knows by other means to be a T (its kind name,
    /// checked against a registry), for code that sees only a declaration of T. Anything else is
    /// undefined: prefer the typed constructors wherever T is complete.
    static Weak FromKnownKind(const Object* object) {
        Weak weak;
        weak._block = object ? object->WeakBlockOf() : nullptr;
        if (weak._block)
            weak._block->Retain();
        return weak;
    }

    Weak& operator=(Weak other) noexcept {
        std::swap(_block, other._block);
        return *this;
    }

    void Reset() noexcept {
        if (auto* block = std::exchange(_block, nullptr))
            block->Release();
    }

    /// The object, or null once it has been freed.
    T* Get() const noexcept {
        if (!_block)
            return nullptr;
        return static_cast<T*>(_block->Target.load(std::memory_order_acquire));
    }
    Ref<T> Lock() const noexcept { return Ref<T>(Get()); }
    /// Needs no definition of T, so that an empty reference can be told from a live one anywhere.
    bool IsAlive() const noexcept {
        return _block && _block->Target.load(std::memory_order_acquire) != nullptr;
    }
    explicit operator bool() const noexcept { return IsAlive(); }

    T* operator->() const {
        T* object = Get();
        if (!object)
            Detail::ThrowEmptyRef("Followed a Weak whose object is gone");
        return object;
    }
    T& operator*() const { return *operator->(); }

    bool operator==(const Weak& other) const noexcept { return Get() == other.Get(); }
    bool operator==(const T* other) const noexcept { return Get() == other; }

private:
    Detail::WeakBlock* _block = nullptr;
};

/// Makes an object, keeps it alive through construction, then runs its second phase.
template <class T, class... A>
Ref<T> New(A&&... args) {
    Ref<T> object(new T(std::forward<A>(args)...));
    static_cast<Object*>(object.Get())->OnConstructed();
    return object;
}

/// A virtual copy of the most derived class of `source`.
template <class T>
Ref<T> Clone(const T& source) {
    Ref<Object> copy = static_cast<const Object&>(source).CloneObject();
    return Ref<T>(static_cast<T*>(copy.Get()));
}
template <class T>
Ref<T> Clone(const Ref<T>& source) {
    return Clone(*source);
}

/// Gives Derived cloning by its copy constructor: `class Lamp : public Cloneable<Lamp, Base>`.
template <class Derived, class Base>
class Cloneable : public Base {
public:
    using Base::Base;

protected:
    Ref<Object> CloneObject() const override {
        Ref<Derived> copy(new Derived(static_cast<const Derived&>(*this)));
        static_cast<Object*>(copy.Get())->OnCloned();
        return copy;
    }
};

/// Casts down; empty when the object is not a T.
template <class T, class U>
Ref<T> Cast(const Ref<U>& ref) noexcept {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

} // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& ref) const noexcept { return std::hash<T*>()(ref.Get()); }
};
