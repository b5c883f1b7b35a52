/*
 * Starts the derived class's celebration as a new coroutine and keeps a reference to it besides
 * the one the caller gets.
 */
#include "activities/ActivityWowMoment.h"

#include "activities/ActivityMainLoop.h"

namespace Client::Activities {

ActivityWowMoment::ActivityWowMoment(ActivityMainLoop& activity) : Scope(false), Activity(&activity) {}

Engine::Ref<Tech::Flow::Coroutine> ActivityWowMoment::RunWowSequence() {
    _woMomentCoro = NewCoroutine(&ActivityWowMoment::RunWowSequenceInternal, this);
    return _woMomentCoro;
}

} // namespace Client::Activities
