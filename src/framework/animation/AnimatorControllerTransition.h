#pragma once

#include "framework/flow/Flow.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationMixer.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

namespace Tech::Vexel {

/// Switches an animator to another controller with a cross-fade: while the timer runs, the
/// clip that was playing and the new controller's first clip are mixed by elapsed time; at the
/// end (or when deleted early) the animator gets the new controller.
class AnimatorControllerTransition : public Flow::Timer {
public:
    /// The running transition, or none when the switch was made at once (nothing playing, or
    /// a controller without clips).
    static Engine::Ref<AnimatorControllerTransition>
    Create(Engine::Animator& animator, Engine::Ref<Engine::AnimatorController> controller,
           int64_t crossfadeDuration = 1000);

    AnimatorControllerTransition(Engine::Animator& animator,
                                 Engine::Ref<Engine::AnimatorController> controller,
                                 Engine::Ref<Engine::AnimationClip> currentClip,
                                 Engine::Ref<Engine::AnimationClip> targetClip,
                                 float currentClipStartTime = 0, float targetClipStartTime = 0,
                                 int64_t crossfadeDuration = 1000);

    Engine::AnimationMixer* Mixer() const { return _mixerPlayable.Get(); }

private:
    void Finish();

    Engine::Weak<Engine::Animator> _animator;
    Engine::Ref<Engine::AnimatorController> _controller;
    Engine::Ref<Engine::AnimationMixer> _mixerPlayable;
};

} // namespace Tech::Vexel
