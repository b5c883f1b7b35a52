#pragma once

#include "framework/animation/Motion.h"
#include "framework/scene/Physical.h"

namespace Tech::Vexel {

/// A wrapper that runs motions on its object, each in a coroutine of its own that is a
/// dependant of the wrapper: deleting the wrapper ends them, pausing it stops their time.
class MotionPhysical : public Physical {
public:
    explicit MotionPhysical(Scope& scope) : Physical(scope) {}
    MotionPhysical(const MotionPhysical& other);

    /// Subclasses name their template.
    std::optional<Assets::AssetKey> MouldKey() const override;

    bool IsMotionRunning() const { return !_motions.empty(); }
    /// Starts the motion at once (its Start and first Update run inside this call); the
    /// coroutine ends when the motion is done.
    Engine::Ref<Flow::Coroutine> RunMotion(Engine::Ref<Motions::Motion> motion);
    /// A sequence over the list, which it empties as it goes.
    Engine::Ref<Flow::Coroutine> RunMotion(Motions::MotionList motions);
    bool StopMotion(Motions::Motion& motion);
    void StopAllMotions();
    void PauseMotion();
    void ResumeMotion();

protected:
    void PostInstantiate() override;

private:
    Flow::Routine RunRoutine(Engine::Ref<Motions::Motion> motion);
    std::vector<Engine::Ref<Motions::Motion>> _motions;
};

} // namespace Tech::Vexel
