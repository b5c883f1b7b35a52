/*
 * Pairs a strong handle to an Engine::Object with a raw pointer to one of its interfaces, so the
 * interface can be called while the handle keeps the object alive. Both fields are set together,
 * or both stay empty.
 */
#pragma once
#include "engine/core/Ref.h"

namespace Orvane::Curriculum::Data::Objects {

/// A strong reference to an object seen through one of its interfaces.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    template <class T>
        requires std::is_base_of_v<Engine::Object, T> && std::is_base_of_v<I, T>
    InterfaceRef(const Engine::Ref<T>& object) : _object(object), _interface(object.Get()) {}

    /// The object as I when it implements it; empty otherwise.
    static InterfaceRef FromObject(const Engine::Ref<Engine::Object>& object) {
        InterfaceRef result;
        // A null object fails this cast just as a foreign type does, so both give the empty
        // reference and nothing is thrown.
        if (auto* found = dynamic_cast<I*>(object.Get())) {
            result._object = object;
            result._interface = found;
        }
        return result;
    }

    I* Get() const noexcept { return _interface; }
    I* operator->() const {
        if (!_interface)
            throw Engine::NullReferenceError("Followed an empty interface reference");
        return _interface;
    }
    I& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return _interface != nullptr; }
    const Engine::Ref<Engine::Object>& Object() const noexcept { return _object; }
    template <class T>
    Engine::Ref<T> As() const {
        return Engine::Cast<T>(_object);
    }
    // Compares which object is meant, not its content; two empty references are equal.
    bool operator==(const InterfaceRef& other) const noexcept { return _interface == other._interface; }

private:
    Engine::Ref<Engine::Object> _object;
    // Points into the object held above and is valid only because of it.
    I* _interface = nullptr;
};

} // namespace Orvane::Curriculum::Data::Objects
