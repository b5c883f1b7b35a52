/*
 * Runs each motion in its own coroutine and keeps a list of those in progress. RunMotion links
 * motion and coroutine both ways: the motion points to its coroutine for stopping and pausing, and
 * the coroutine's deletion takes the motion off the list.
 */
#include "framework/animation/MotionPhysical.h"

#include "framework/animation/MotionGroups.h"

#include <algorithm>

namespace Tech::Vexel {

// The list of running motions is not copied, since their coroutines act on the other object.
MotionPhysical::MotionPhysical(const MotionPhysical& other) : Physical(other) {}

std::optional<Assets::AssetKey> MotionPhysical::MouldKey() const {
    throw Engine::Error("The method or operation is not implemented.");
}

void MotionPhysical::PostInstantiate() {
    _motions.clear();
    Physical::PostInstantiate();
}

Flow::Routine MotionPhysical::RunRoutine(Engine::Ref<Motions::Motion> motion) {
    motion->Start(*this);
    // Checked before the first Update, so a motion that is done on starting, such as a Callback,
    // never gets one.
    while (!motion->IsDone(*this)) {
        motion->Update(*this);
        co_yield nullptr;
    }
}

Engine::Ref<Flow::Coroutine> MotionPhysical::RunMotion(Engine::Ref<Motions::Motion> motion) {
    auto coroutine = NewCoroutine(&MotionPhysical::RunRoutine, this, motion);
    motion->Coroutine = Engine::Weak<Flow::Coroutine>(coroutine.Get());
    _motions.push_back(motion);
    coroutine->Deleted.Add(this, [this, weak = Engine::Weak<Motions::Motion>(motion)](Flow::Transient&) {
        // Finding nothing is normal: StopMotion takes the motion off the list before it stops it.
        auto it = std::ranges::find_if(_motions, [&](auto& m) { return m.Get() == weak.Get(); });
        if (it != _motions.end())
            _motions.erase(it);
    });
    return coroutine;
}

Engine::Ref<Flow::Coroutine> MotionPhysical::RunMotion(Motions::MotionList motions) {
    return RunMotion(Engine::New<Motions::Sequence>(std::move(motions)));
}

bool MotionPhysical::StopMotion(Motions::Motion& motion) {
    auto it = std::ranges::find_if(_motions, [&](auto& m) { return m.Get() == &motion; });
    if (it == _motions.end())
        return false;
    // Holds the motion through Stop, as the erased entry may have been the last reference.
    Engine::Ref<Motions::Motion> held = *it;
    _motions.erase(it);
    held->Stop();
    return true;
}

void MotionPhysical::StopAllMotions() {
    // Walks a copy, because deleting a coroutine runs the handler that erases from _motions. The
    // newest motion stops first.
    auto motions = _motions;
    for (auto it = motions.rbegin(); it != motions.rend(); ++it)
        (*it)->Stop();
    _motions.clear();
}

void MotionPhysical::PauseMotion() {
    for (auto& motion : _motions)
        if (auto* coroutine = motion->Coroutine.Get())
            coroutine->Suspend();
}

void MotionPhysical::ResumeMotion() {
    for (auto& motion : _motions)
        if (auto* coroutine = motion->Coroutine.Get())
            coroutine->Resume();
}

} // namespace Tech::Vexel
