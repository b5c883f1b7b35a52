/*
 * Starts animator states and finds out when they end by looking again on each step, not by
 * animator events. NewAnimation plays a state and attaches an AnimationStateWait to the scope; the
 * wait asks IsPlaying on its steps and deletes itself at the first no. TriggerUponAnimationChange
 * watches in the same way as a routine, but compares clip names instead of states. States are
 * matched by name throughout, so a handle made from text works as well as one from a table.
 */
#include "app/animation/AnimationUtility.h"

#include "framework/flow/Service.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace Client {

namespace {

/// Waits, one step at a time, while the state plays.
class AnimationStateWait : public Tech::Flow::Service {
public:
    // Copies the name, so the handle passed in need not outlive the wait.
    AnimationStateWait(Engine::Animator& animator, const Animation& animation, bool throughFadeIn)
        : Service("service"), _animator(&animator), _state(animation.Name), _throughFadeIn(throughFadeIn) {}

    void Step() override {
        Service::Step();
        // The count becomes 1 and then 2, and both steps return; the third is the first to look at
        // the animator. The base step runs earlier and may already have deleted the service.
        if (IsDeleted() || ++_ticks <= AnimationUtility::MinSafeSkipTicks)
            return;
        auto* animator = _animator.Get();
        if (!animator || animator->IsDestroyed()) {
            Delete();
            return;
        }
        const Animation state(_state);
        // IsPlaying judges an incoming state by the one being left, so it says no in mid-fade if
        // that one has run past its end. This test keeps the wait going until the fade is over; it
        // looks at layer 0 only.
        if (_throughFadeIn && animator->IsInTransition(0) &&
            AnimationUtility::NextStateIs(*animator, state, 0))
            return;
        if (!AnimationUtility::IsPlaying(*animator, state))
            Delete();
    }

private:
    // Weak, so a pending wait does not keep the animator alive; Step ends the wait when it is
    // gone.
    Engine::Weak<Engine::Animator> _animator;
    std::string _state;
    bool _throughFadeIn;
    int _ticks = 0;
};

// Checks the reference, the component and its object in that order, as each test needs the one
// before it.
bool Alive(const Engine::Weak<Engine::Animator>& animator) {
    auto* a = animator.Get();
    return a && !a->IsDestroyed() && !a->Owner().IsDestroyed();
}

std::string FirstClipName(const Engine::Animator& animator) {
    auto clips = animator.GetCurrentAnimatorClipInfo(0);
    return clips.empty() || !clips.front().clip ? std::string() : clips.front().clip->Name();
}

} // namespace

bool AnimationUtility::CurrentStateIs(const Engine::Animator& animator, const Animation& animation,
                                      int layerIndex) {
    return animator.GetCurrentAnimatorStateInfo(layerIndex).IsName(animation.Name);
}

bool AnimationUtility::NextStateIs(const Engine::Animator& animator, const Animation& animation,
                                   int layerIndex) {
    return animator.GetNextAnimatorStateInfo(layerIndex).IsName(animation.Name);
}

void AnimationUtility::Play(Engine::Animator& animator, const Animation& animation, int layer,
                            std::optional<float> crossfadeDuration, std::optional<float> normalizedTime) {
    // NewAnimation still creates its wait in this case, and that wait ends on its third step
    // unless the state happens to be playing.
    if (!animator.Owner().ActiveInHierarchy())
        return;
    float at = normalizedTime.value_or(Engine::Animator::NoTime);
    // A duration of 0 still goes through CrossFade; only an absent one plays the state directly.
    if (crossfadeDuration)
        animator.CrossFade(animation.Name, *crossfadeDuration, layer, at);
    else
        animator.Play(animation.Name, layer, at);
}

float AnimationUtility::GetAnimationLengthSeconds(const Engine::Animator& animator,
                                                  std::string_view animationName) {
    if (!animator.Controller())
        return 0;
    for (const auto& clip : animator.Controller()->AnimationClips())
        if (clip && clip->Name() == animationName)
            return clip->Length();
    return 0;
}

int AnimationUtility::GetAnimationLength(const Engine::Animator& animator, std::string_view animationName) {
    // The cast drops the fraction: 1.2345 s gives 1234. An unknown clip gives 0.
    return int(GetAnimationLengthSeconds(animator, animationName) * 1000.0f);
}

float AnimationUtility::GetCurrentClipLengthSeconds(const Engine::Animator& animator) {
    // Reads the length the state reports, whereas GetCurrentAnimationLength looks the first clip
    // up by name in the controller.
    return animator.GetCurrentAnimatorStateInfo(0).length;
}

int AnimationUtility::GetCurrentAnimationLength(const Engine::Animator& animator) {
    return GetAnimationLength(animator, FirstClipName(animator));
}

bool AnimationUtility::IsPlaying(const Engine::Animator& animator, const Animation& animation) {
    for (int layer = 0; layer < animator.LayerCount(); ++layer) {
        auto current = animator.GetCurrentAnimatorStateInfo(layer);
        // At 0.5 a state plays whether it loops or not; at 1.0 only a looping one does.
        bool currentPlays = current.loop || current.normalizedTime < 1;
        if (current.IsName(animation.Name) && currentPlays)
            return true;
        // currentPlays still describes the state being left, not the one coming in.
        if (animator.GetNextAnimatorStateInfo(layer).IsName(animation.Name) && currentPlays)
            return true;
    }
    return false;
}

Engine::Ref<Tech::Flow::Transient> AnimationUtility::NewAnimation(Engine::Animator& animator,
                                                                  Tech::Flow::Transient& scope,
                                                                  const Animation& animation,
                                                                  std::optional<float> crossfadeDuration) {
    // Play comes first; the steps the wait skips give the state time to begin.
    Play(animator, animation, 0, crossfadeDuration);
    return WaitWhileAnimStateIs(animator, scope, animation);
}

Engine::Ref<Tech::Flow::Service> AnimationUtility::WaitWhileAnimStateIs(Engine::Animator& animator,
                                                                        Tech::Flow::Transient& scope,
                                                                        const Animation& animation) {
    auto wait = Engine::New<AnimationStateWait>(animator, animation, false);
    scope.SetDependant(*wait);
    return wait;
}

Engine::Ref<Tech::Flow::Service> AnimationUtility::WaitWhileAnimStateFadesInOrIs(Engine::Animator& animator,
                                                                                 Tech::Flow::Transient& scope,
                                                                                 const Animation& animation) {
    auto wait = Engine::New<AnimationStateWait>(animator, animation, true);
    scope.SetDependant(*wait);
    return wait;
}

Tech::Flow::Routine AnimationUtility::TriggerUponAnimationChange(Engine::Weak<Engine::Animator> animator,
                                                                 std::function<void()> callback) {
    // The animator can go during any yield, so Alive is asked again before each use of it.
    while (Alive(animator) && animator->IsInTransition(0))
        co_yield nullptr;
    if (!Alive(animator))
        co_return;
    // Layer 0 playing no clip reads as the empty name: the first clip that starts is a change.
    std::string remembered = FirstClipName(*animator);
    while (true) {
        if (!Alive(animator))
            co_return;
        // Only names are compared: a switch between two clips of the same name, or one that is
        // undone between two looks, goes unnoticed.
        if (FirstClipName(*animator) != remembered) {
            if (callback)
                callback();
            co_return;
        }
        co_yield nullptr;
    }
}

} // namespace Client
