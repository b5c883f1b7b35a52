/*
 * Runs a threshold wipe on a scope's timer, whose handlers share the material and the running
 * flag, so they do not need the mask itself to stay alive.
 */
#include "framework/animation/AnimatedMask.h"

#include "framework/scene/Scope.h"

namespace Tech::Vexel {

AnimatedMask::AnimatedMask(Scope& scope, float animationDuration, Engine::Ref<Engine::Material> material)
    : _scope(&scope), _animationDuration(animationDuration), _material(std::move(material)) {}

void AnimatedMask::RunAnimation() {
    if (_state->Running)
        return;
    _state->Running = true;
    auto timer = _scope->NewTimer(int(_animationDuration * 1000));
    // A strong reference held by the timer's own Tick handler would keep the timer alive in a
    // cycle.
    Engine::Weak<Flow::Timer> weak(timer.Get());
    timer->Tick.Add([weak, material = _material] {
        auto* t = weak.Get();
        if (!t)
            return;
        float duration = t->DurationSeconds();
        // With a 2 s duration, 0.5 s elapsed gives 0.75.
        material->SetFloat(ThresholdParameter, duration > 0 ? 1 - t->ElapsedSeconds() / duration : 0);
    });
    timer->Deleted.Add([state = _state, material = _material](Flow::Transient&) {
        material->SetFloat(ThresholdParameter, 0);
        state->Running = false;
    });
}

} // namespace Tech::Vexel
