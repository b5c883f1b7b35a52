#pragma once

#include "framework/flow/Transient.h"

#include <chrono>
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>

namespace Tech::Flow {

class Routine;

/// What a routine yields: the thing to wait for before its next segment.
///   co_yield nullptr;          one frame
///   co_yield 100;              milliseconds (an integer; below 1 is one frame)
///   co_yield 0.5f;             seconds (a float; 0 or less is one frame)
///   co_yield 400ms;            a duration
///   co_yield someTransient;    until it is deleted (a future, timer, barrier, routine...)
///   co_yield OtherRoutine();   a nested routine, run as a child coroutine
class Wait {
public:
    enum class Kind { Frame, Milliseconds, Seconds, Transient, Routine, Factory };

    Wait() noexcept = default;
    Wait(std::nullptr_t) noexcept {}
    Wait(int ms) noexcept : _kind(Kind::Milliseconds), _ms(ms) {}
    Wait(long ms) noexcept : _kind(Kind::Milliseconds), _ms(ms) {}
    Wait(long long ms) noexcept : _kind(Kind::Milliseconds), _ms(ms) {}
    Wait(float seconds) noexcept : _kind(Kind::Seconds), _seconds(seconds) {}
    template <class Rep, class Period>
    Wait(std::chrono::duration<Rep, Period> d) noexcept
        : _kind(Kind::Milliseconds), _ms(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()) {}
    template <class T>
        requires std::derived_from<T, Transient>
    Wait(const Ref<T>& transient) noexcept : _kind(Kind::Transient), _transient(transient) {}
    template <class T>
        requires std::derived_from<T, Transient>
    Wait(T* transient) noexcept : _kind(Kind::Transient), _transient(transient) {}
    Wait(Routine&& routine) noexcept;
    Wait(std::function<Routine()> factory) noexcept : _kind(Kind::Factory), _factory(std::move(factory)) {}

    // Doubles, booleans and texts are not a wait: say which of the above you mean.
    Wait(double) = delete;
    Wait(bool) = delete;
    Wait(const char*) = delete;

    Wait(Wait&&) noexcept;
    Wait& operator=(Wait&&) noexcept;
    ~Wait();

    Kind GetKind() const noexcept { return _kind; }
    /// Back to a one-frame wait; cheap when it is one already.
    void ClearToFrame() noexcept {
        if (_kind != Kind::Frame)
            *this = Wait();
    }
    int64_t Milliseconds() const noexcept { return _ms; }
    float Seconds() const noexcept { return _seconds; }
    const Ref<Transient>& GetTransient() const noexcept { return _transient; }
    Routine TakeRoutine();
    std::function<Routine()> TakeFactory() { return std::move(_factory); }

private:
    Kind _kind = Kind::Frame;
    int64_t _ms = 0;
    float _seconds = 0;
    Ref<Transient> _transient;
    std::coroutine_handle<> _routine;
    std::function<Routine()> _factory;
};

/// A resumable piece of code that advances one segment at a time: the return type of every
/// routine. Write routines as member functions with by-value parameters; the routine keeps
/// its object alive while it exists. It starts at its first Advance().
class Routine {
public:
    struct promise_type {
        promise_type() noexcept = default;
        /// For member routines the first argument is the object: hold it while the frame lives.
        template <class Self, class... A>
        explicit promise_type(Self& self, A&...) noexcept {
            using S = std::remove_cvref_t<Self>;
            if constexpr (std::is_base_of_v<Engine::Object, S>)
                Owner = Ref<Engine::Object>(
                    const_cast<Engine::Object*>(static_cast<const Engine::Object*>(&self)));
        }

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Wait wait) noexcept {
            Yielded = std::move(wait);
            return {};
        }
        /// The common one-frame yield touches nothing but the kind.
        std::suspend_always yield_value(std::nullptr_t) noexcept {
            Yielded.ClearToFrame();
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { Exception = std::current_exception(); }

        Ref<Engine::Object> Owner;
        Wait Yielded;
        std::exception_ptr Exception;
        bool IsRunning = false;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() noexcept = default;
    explicit Routine(Handle handle) noexcept : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Runs the next segment. True when it yielded, false when it has finished; an exception
    /// thrown by the segment propagates, and the routine then reads as finished.
    bool Advance();
    /// The value yielded by the last Advance().
    Wait& Yielded() { return _handle.promise().Yielded; }
    bool Done() const noexcept { return !_handle || _handle.done(); }
    explicit operator bool() const noexcept { return static_cast<bool>(_handle); }

    /// Destroys the frame; one that is running now is destroyed once the frame is over.
    void Reset() noexcept;
    Handle Release() noexcept { return std::exchange(_handle, {}); }

private:
    Handle _handle;
};

inline Wait::Wait(Routine&& routine) noexcept : _kind(Kind::Routine), _routine(routine.Release()) {}

} // namespace Tech::Flow
