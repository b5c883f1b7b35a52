/*
 * Cross-fades an animator from its playing clip to the first clip of a new controller, using a
 * two-input mixer driven by a timer. Create picks the clips and start times, or switches at once
 * when there is nothing to mix. The constructor takes the old controller off and starts the mixer,
 * Tick shifts the weights, and deletion of the timer runs Finish, which installs the new
 * controller.
 */
#include "framework/animation/AnimatorControllerTransition.h"

#include <algorithm>
#include <cmath>

namespace Tech::Vexel {

Engine::Ref<AnimatorControllerTransition>
AnimatorControllerTransition::Create(Engine::Animator& animator,
                                     Engine::Ref<Engine::AnimatorController> controller,
                                     int64_t crossfadeDuration) {
    Engine::Ref<Engine::AnimationClip> current;
    float currentStart = 0;
    // The first layer that reports a clip supplies the outgoing one; layers after it are not
    // looked at.
    for (int layer = 0; layer < animator.LayerCount() && !current; ++layer) {
        auto clips = animator.GetCurrentAnimatorClipInfo(layer);
        if (clips.empty())
            continue;
        current = clips.front().clip;
        float normalized = animator.GetCurrentAnimatorStateInfo(layer).normalizedTime;
        // normalizedTime counts whole loops too, so only its fraction is kept: 2.25 on a 2 s clip
        // resumes at 0.5 s.
        currentStart = std::fmod(normalized, 1.0f) * current->Length();
    }
    auto targetClips =
        controller ? controller->AnimationClips() : std::vector<Engine::Ref<Engine::AnimationClip>>();
    if (!current || targetClips.empty()) {
        animator.SetController(std::move(controller));
        return nullptr;
    }
    auto target = targetClips.front();
    // The target starts one fade length before its end, so both finish together: a 3 s clip with a
    // 1000 ms fade starts at 2 s.
    float targetStart = target->Length() - float(crossfadeDuration) / 1000.0f;
    return Engine::New<AnimatorControllerTransition>(animator, std::move(controller), current, target,
                                                     currentStart, targetStart, crossfadeDuration);
}

AnimatorControllerTransition::AnimatorControllerTransition(
    Engine::Animator& animator, Engine::Ref<Engine::AnimatorController> controller,
    Engine::Ref<Engine::AnimationClip> currentClip, Engine::Ref<Engine::AnimationClip> targetClip,
    float currentClipStartTime, float targetClipStartTime, int64_t crossfadeDuration)
    : Timer(crossfadeDuration, false, "AnimationTransition"), _animator(&animator),
      _controller(std::move(controller)) {
    _mixerPlayable = Engine::AnimationMixer::Create(animator, 2);
    _mixerPlayable->SetInput(0, std::move(currentClip), currentClipStartTime);
    _mixerPlayable->SetInput(1, std::move(targetClip), targetClipStartTime);
    _mixerPlayable->SetInputWeight(0, 1);
    _mixerPlayable->SetInputWeight(1, 0);
    animator.SetController(nullptr);
    _mixerPlayable->Play();
    Tick.Add([this] {
        float duration = float(DurationMS());
        // The weights always add up to 1; at 250 of 1000 ms they are 0.75 and 0.25. A zero
        // duration goes straight to the target clip.
        float w = duration > 0 ? std::clamp(ElapsedMS / duration, 0.0f, 1.0f) : 1.0f;
        _mixerPlayable->SetInputWeight(0, 1 - w);
        _mixerPlayable->SetInputWeight(1, w);
    });
    Deleted.Add([](Flow::Transient& self) { static_cast<AnimatorControllerTransition&>(self).Finish(); });
}

void AnimatorControllerTransition::Finish() {
    // The mixer goes before the controller is set, so the two do not drive the animator together.
    // The animator is held weakly because it may be gone before the timer.
    if (_mixerPlayable)
        _mixerPlayable->Destroy();
    if (auto* animator = _animator.Get(); animator && !animator->IsDestroyed())
        animator->SetController(_controller);
}

} // namespace Tech::Vexel
