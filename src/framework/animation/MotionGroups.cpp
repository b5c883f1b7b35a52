/*
 * Combines and controls other motions through the same Start, IsDone and Update calls that a
 * single motion receives. Groups pass these calls on to their children, so a group can itself be a
 * child of another. A child is asked IsDone before it is updated, and that call may change the
 * object.
 */
#include "framework/animation/MotionGroups.h"

#include "framework/animation/MotionPhysical.h"

#include "engine/scene/Time.h"

#include <algorithm>

namespace Tech::Vexel::Motions {

Blink::Blink(float duration, float frequncy) : Motion(duration), _frequncy(frequncy) {}

void Blink::Start(MotionPhysical&) {
    _accumulator = 0;
    _frequncyAccumulator = 0;
    _physicalActive = true;
}

void Blink::Update(MotionPhysical& physical) {
    AdvanceTime();
    _frequncyAccumulator += Engine::Time::DeltaTime();
    // The excess over the interval is dropped, so there is at most one toggle per update and each
    // interval lasts a whole number of frames.
    if (_frequncyAccumulator >= _frequncy) {
        _frequncyAccumulator = 0;
        _physicalActive = !_physicalActive;
        physical.SetActive(_physicalActive);
    }
}

// Not a pure query: once the time is up, each call also switches the object on, whatever state the
// last toggle left.
bool Blink::IsDone(MotionPhysical& physical) {
    if (_accumulator != _duration)
        return false;
    physical.SetActive(true);
    return true;
}

Callback::Callback(std::function<void(MotionPhysical&)> callback)
    : Motion(0), _callback(std::move(callback)) {}

void Callback::Start(MotionPhysical& physical) {
    Motion::Start(physical);
    if (_callback)
        _callback(physical);
}

Forever::Forever(Engine::Ref<Motion> motion) : Motion(0), _motion(std::move(motion)) {}

void Forever::Start(MotionPhysical& physical) { _motion->Start(physical); }

void Forever::Update(MotionPhysical& physical) {
    // A restart takes up the whole call; the motion's next Update comes one call later.
    if (_motion->IsDone(physical))
        _motion->Start(physical);
    else
        _motion->Update(physical);
}

Parallel::Parallel(MotionList motions) : Motion(0), _motions(std::move(motions)) {}

void Parallel::Start(MotionPhysical& physical) {
    for (auto& motion : *_motions)
        motion->Start(physical);
}

void Parallel::Update(MotionPhysical& physical) {
    for (auto& motion : *_motions)
        if (!motion->IsDone(physical))
            motion->Update(physical);
}

bool Parallel::IsDone(MotionPhysical& physical) {
    // An empty list counts as done. The check stops at the first unfinished motion.
    return std::ranges::all_of(*_motions, [&](auto& motion) { return motion->IsDone(physical); });
}

Sequence::Sequence(MotionList motions) : Motion(0), _motions(std::move(motions)) {}

void Sequence::Update(MotionPhysical& physical) {
    if (_motions->empty())
        return;
    auto first = _motions->front();
    // Start waits until the motion reaches the front, so it reads the object as its predecessor
    // left it.
    if (_isNewMotion) {
        first->Start(physical);
        _isNewMotion = false;
    }
    if (first->IsDone(physical)) {
        _motions->erase(_motions->begin());
        _isNewMotion = true;
    } else {
        first->Update(physical);
    }
}

} // namespace Tech::Vexel::Motions
