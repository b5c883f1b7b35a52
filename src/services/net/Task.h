#pragma once

#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Tech::Fernwick {

template <class T = void>
class Task;

namespace Detail {

/// Shared by a task, its coroutine and whoever waits. Touched on the main thread only: work
/// that ends on a worker posts its completion through MainThreadQueue.
struct TaskStateBase {
    bool Done = false;
    std::exception_ptr Error;
    std::vector<std::function<void()>> Continuations;

    void Complete() {
        Done = true;
        auto continuations = std::move(Continuations);
        for (auto& continuation : continuations) {
            try {
                continuation();
            } catch (...) {
                Engine::Diagnostics::ReportException("task continuation", std::current_exception());
            }
        }
    }
    void OnDone(std::function<void()> continuation) {
        if (Done)
            continuation();
        else
            Continuations.push_back(std::move(continuation));
    }
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> Value;
};
template <>
struct TaskState<void> : TaskStateBase {};

template <class T>
struct PromiseBase {
    std::shared_ptr<TaskState<T>> State = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct Finish {
            std::shared_ptr<TaskState<T>> State;
            bool await_ready() noexcept {
                State->Complete();
                return true;
            }
            void await_suspend(std::coroutine_handle<>) noexcept {}
            void await_resume() noexcept {}
        };
        return Finish{State};
    }
    void unhandled_exception() noexcept { State->Error = std::current_exception(); }
};

} // namespace Detail

/// An asynchronous operation that starts at once and ends on the main thread. A coroutine
/// returning Task<T> may `co_await` other tasks; it resumes on the main thread, between frames.
/// A task's frame lives until it ends, whether or not anyone keeps the Task.
template <class T>
class Task {
public:
    using State = Detail::TaskState<T>;

    struct promise_type : Detail::PromiseBase<T> {
        Task get_return_object() { return Task(this->State); }
        template <class U>
        void return_value(U&& value) {
            this->State->Value.emplace(std::forward<U>(value));
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsDone() const { return _state && _state->Done; }
    bool IsFailed() const { return _state && _state->Done && _state->Error; }
    std::exception_ptr Error() const { return _state ? _state->Error : nullptr; }
    /// The result of a task that has ended; rethrows its failure.
    const T& Result() const {
        Check();
        return *_state->Value;
    }
    /// Runs on the main thread once the task has ended (at once when it already has).
    void OnDone(std::function<void()> continuation) const { _state->OnDone(std::move(continuation)); }

    bool await_ready() const { return _state->Done; }
    void await_suspend(std::coroutine_handle<> waiter) const {
        _state->OnDone([waiter] { waiter.resume(); });
    }
    T await_resume() const {
        Check();
        return *_state->Value;
    }

    static Task FromResult(T value) {
        auto state = std::make_shared<State>();
        state->Value.emplace(std::move(value));
        state->Done = true;
        return Task(state);
    }

private:
    void Check() const {
        if (!_state || !_state->Done)
            throw Engine::InvalidOperationError("The task has not ended");
        if (_state->Error)
            std::rethrow_exception(_state->Error);
    }
    std::shared_ptr<State> _state;
};

template <>
class Task<void> {
public:
    using State = Detail::TaskState<void>;

    struct promise_type : Detail::PromiseBase<void> {
        Task get_return_object() { return Task(this->State); }
        void return_void() {}
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsDone() const { return _state && _state->Done; }
    bool IsFailed() const { return _state && _state->Done && _state->Error; }
    std::exception_ptr Error() const { return _state ? _state->Error : nullptr; }
    void OnDone(std::function<void()> continuation) const { _state->OnDone(std::move(continuation)); }

    bool await_ready() const { return _state->Done; }
    void await_suspend(std::coroutine_handle<> waiter) const {
        _state->OnDone([waiter] { waiter.resume(); });
    }
    void await_resume() const {
        if (_state->Error)
            std::rethrow_exception(_state->Error);
    }

    static Task Completed() {
        auto state = std::make_shared<State>();
        state->Done = true;
        return Task(state);
    }

private:
    std::shared_ptr<State> _state;
};

/// The completing side of a task whose work happens elsewhere. Complete it on the main thread.
template <class T>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(_state); }
    bool IsDone() const { return _state->Done; }
    /// Ignored when the task has already ended.
    void SetResult(T value) {
        if (_state->Done)
            return;
        _state->Value.emplace(std::move(value));
        _state->Complete();
    }
    void SetError(std::exception_ptr error) {
        if (_state->Done)
            return;
        _state->Error = std::move(error);
        _state->Complete();
    }

private:
    std::shared_ptr<Detail::TaskState<T>> _state = std::make_shared<Detail::TaskState<T>>();
};

/// A task that ends `seconds` later on Engine::Clock::Seconds(), at a Drain of the main queue.
Task<void> Delay(double seconds);

} // namespace Tech::Fernwick
