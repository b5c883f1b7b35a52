#pragma once

#include "framework/flow/Transient.h"

#include <functional>
#include <optional>

namespace Tech::Flow {

/// The result of an asynchronous operation. Setting the value raises `Arrived` and deletes
/// the future, so a routine waits for it by yielding it and reads Value() afterwards.
/// A future deleted without a value has ended without one: Value() then fails.
template <class T>
class Future : public Transient {
public:
    explicit Future(std::string name = {}) : Transient(std::move(name)) {}

    Engine::Event<Future&> Arrived;

    bool Available() const noexcept { return _value.has_value(); }

    const T& Value() const {
        if (!_value)
            throw Engine::InvalidOperationError("Future value has not been set yet");
        return *_value;
    }
    /// The checked setter: a second value is an error.
    void Set(T value) {
        if (_value)
            throw Engine::InvalidOperationError("Cannot set a future value twice");
        SetValue(std::move(value));
    }
    /// Stores the value, raises `Arrived`, then deletes the future.
    void SetValue(T value) {
        _value = std::move(value);
        Arrived.Raise(*this);
        Delete();
    }
    operator const T&() const { return Value(); }

private:
    std::optional<T> _value;
};

/// What a failed future reports.
class IFailable {
public:
    virtual ~IFailable() = default;
    virtual bool Failed() const = 0;
};

/// A future that can instead end with an error, handed to a handler given at construction.
template <class T, class E>
class FailableFuture : public Future<T>, public IFailable {
public:
    explicit FailableFuture(std::function<void(const E&)> handler, std::string name = {})
        : Future<T>(std::move(name)), _handler(std::move(handler)) {
        if (!_handler)
            throw Engine::InvalidOperationError("Failable Future Requires a not-null handler");
    }

    bool Failed() const override { return _failed; }
    void SetFailed(bool failed) { _failed = failed; }

    const E& Error() const {
        if (!_failed)
            throw Engine::InvalidOperationError("Cannot access error if there has been no failure");
        return *_error;
    }

    /// Marks the failure, deletes the future, then tells the handler.
    void Fail(E error) {
        _failed = true;
        _error = std::move(error);
        this->Delete();
        _handler(*_error);
    }

private:
    bool _failed = false;
    std::optional<E> _error;
    std::function<void(const E&)> _handler;
};

template <class T>
Ref<Future<T>> Transient::NewFuture() {
    return SetDependant(Engine::New<Future<T>>(std::string(ClassName())));
}

} // namespace Tech::Flow
