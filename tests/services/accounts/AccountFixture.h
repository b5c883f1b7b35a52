#pragma once

#include "../client/ClientFixture.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/TaskExtensions.h"

#include "framework/flow/Flow.h"

namespace Wrenfold::Testing {

/// One frame of the application: completions handed back by workers, then the scheduler.
inline void Frame() {
    Tech::Fernwick::MainThreadQueue::Drain();
    Tech::Flow::Transient::DeltaTimeMS = 16.666666f;
    Tech::Flow::Transient::StepAll();
    Engine::Object::FreePending();
}

/// Runs frames until the transient is deleted or ten seconds pass.
inline bool RunUntilDeleted(const Engine::Ref<Tech::Flow::Transient>& transient) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!transient->IsDeleted() && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return transient->IsDeleted();
}

/// Runs the routine that `make` returns to its end in a coroutine.
template <class F>
bool RunRoutine(F make) {
    auto root = Engine::New<Tech::Flow::Transient>("test root");
    auto coroutine = root->NewCoroutine(make);
    bool done = RunUntilDeleted(coroutine);
    root->Delete();
    return done;
}

/// Runs a routine of `object` to its end in a coroutine.
template <class C>
bool RunRoutine(C* object, Tech::Flow::Routine (C::*method)()) {
    auto root = Engine::New<Tech::Flow::Transient>("test root");
    auto coroutine = root->NewCoroutine(method, object);
    bool done = RunUntilDeleted(coroutine);
    root->Delete();
    return done;
}

/// Runs frames for `ms` of frame time.
inline void RunFrameTime(int ms) {
    for (int elapsed = 0; elapsed < ms; elapsed += 16) {
        Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

/// Waits, running frames, until the stand-in has seen `count` requests of that kind.
inline bool WaitForRequests(StandInService& service, const std::string& method, const std::string& path,
                            size_t count) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (service.Requests(method, path).size() < count && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return service.Requests(method, path).size() >= count;
}

} // namespace Wrenfold::Testing
