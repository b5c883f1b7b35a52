#pragma once

#include "app/animation/Animation.h"

#include "framework/flow/Routine.h"

#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <string_view>

namespace Engine {
class Animator;
}

namespace Tech::Flow {
class Service;
class Transient;
} // namespace Tech::Flow

namespace Client {

/// Plays animator states by their handles, asks whether they still play, waits for them and
/// reads clip lengths. Everything here runs on the main thread against a live animator.
class AnimationUtility {
public:
    /// Steps a wait lets pass before it looks at the animator, so that a state asked for in the
    /// same frame has begun.
    static constexpr int MinSafeSkipTicks = 2;

    static bool CurrentStateIs(const Engine::Animator& animator, const Animation& animation, int layerIndex);
    static bool NextStateIs(const Engine::Animator& animator, const Animation& animation, int layerIndex);
    /// Does nothing while the animator's object is inactive. A cross-fade duration is a share of
    /// the current state's length; a normalised time is where the state starts.
    static void Play(Engine::Animator& animator, const Animation& animation, int layer,
                     std::optional<float> crossfadeDuration = {}, std::optional<float> normalizedTime = {});

    /// The first clip of the controller named exactly so; 0 when there is none.
    static float GetAnimationLengthSeconds(const Engine::Animator& animator, std::string_view animationName);
    /// The same in whole milliseconds, rounded toward zero.
    static int GetAnimationLength(const Engine::Animator& animator, std::string_view animationName);
    static float GetCurrentClipLengthSeconds(const Engine::Animator& animator);
    static int GetCurrentAnimationLength(const Engine::Animator& animator);

    /// A layer plays the state while it loops or has not yet reached its end; a layer heading
    /// for it counts while what it leaves still plays.
    static bool IsPlaying(const Engine::Animator& animator, const Animation& animation);

    /// Plays the state on layer 0 and waits while it plays.
    static Engine::Ref<Tech::Flow::Transient> NewAnimation(Engine::Animator& animator,
                                                           Tech::Flow::Transient& scope,
                                                           const Animation& animation,
                                                           std::optional<float> crossfadeDuration = {});
    /// A service of the scope that deletes itself once the state stops playing (or the
    /// animator goes), never before its third step.
    static Engine::Ref<Tech::Flow::Service> WaitWhileAnimStateIs(Engine::Animator& animator,
                                                                 Tech::Flow::Transient& scope,
                                                                 const Animation& animation);
    /// The same wait, where a cross-fade into the state also counts as playing: a state faded
    /// in from one whose clip has ended is waited for through the fade and then while it plays.
    static Engine::Ref<Tech::Flow::Service> WaitWhileAnimStateFadesInOrIs(Engine::Animator& animator,
                                                                          Tech::Flow::Transient& scope,
                                                                          const Animation& animation);
    /// Calls back once when the clip playing first on layer 0 changes; a transition under way
    /// is let finish first. Ends silently when the animator goes.
    static Tech::Flow::Routine TriggerUponAnimationChange(Engine::Weak<Engine::Animator> animator,
                                                          std::function<void()> callback);
};

} // namespace Client
