/*
 * Moves a routine's coroutine frame between owners and runs it one segment at a time. A frame
 * belongs either to a `Routine` or to a `Wait` that carries a yielded one until TakeRoutine()
 * hands it on, and both destroy it through Routine::Reset(). Advance() marks the frame as running,
 * and Reset() reads that mark to choose between destroying it now and at the end of the frame
 * step.
 */
#include "framework/flow/Routine.h"

namespace Tech::Flow {

Wait::Wait(Wait&& other) noexcept
    : _kind(other._kind), _ms(other._ms), _seconds(other._seconds), _transient(std::move(other._transient)),
      _routine(std::exchange(other._routine, {})), _factory(std::move(other._factory)) {
    other._kind = Kind::Frame;
}

Wait& Wait::operator=(Wait&& other) noexcept {
    if (this != &other) {
        Routine(Routine::Handle::from_address(_routine ? _routine.address() : nullptr)).Reset();
        _routine = std::exchange(other._routine, {});
        _kind = other._kind;
        _ms = other._ms;
        _seconds = other._seconds;
        _transient = std::move(other._transient);
        _factory = std::move(other._factory);
        other._kind = Kind::Frame;
    }
    return *this;
}

Wait::~Wait() {
    if (_routine)
        Routine(Routine::Handle::from_address(_routine.address())).Reset();
}

Routine Wait::TakeRoutine() {
    auto handle = std::exchange(_routine, {});
    return Routine(Routine::Handle::from_address(handle ? handle.address() : nullptr));
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Reset();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

bool Routine::Advance() {
    if (!_handle || _handle.done())
        return false;
    // The copy stays usable when the segment itself calls Reset(): IsRunning is set, so the
    // coroutine frame is still there to be read after resume().
    Handle handle = _handle;
    auto& promise = handle.promise();
    promise.Yielded.ClearToFrame();
    promise.IsRunning = true;
    handle.resume();
    promise.IsRunning = false;
    if (promise.Exception)
        std::rethrow_exception(std::exchange(promise.Exception, nullptr));
    return !handle.done();
}

void Routine::Reset() noexcept {
    // Emptied first, so a Reset() reached again during the teardown finds nothing to destroy.
    Handle handle = std::exchange(_handle, {});
    if (!handle)
        return;
    if (handle.promise().IsRunning) {
        // The frame is on the stack right now: destroy it once the frame is over.
        Engine::DeferUntilFrameEnd([](void* address) { Handle::from_address(address).destroy(); },
                                   handle.address());
        return;
    }
    handle.destroy();
}

} // namespace Tech::Flow
