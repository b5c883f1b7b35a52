#pragma once

#include "app/animation/Animation.h"
#include "world/actors/Controller.h"
#include "world/actors/Journey.h"

#include "framework/animation/AnimatorControllerTransition.h"
#include "framework/assets/AssetKey.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace Engine {
class AnimatorController;
class NavMeshObstacle;
class SceneObject;
class Transform;
} // namespace Engine

namespace Tech::Flow {
class Coroutine;
}

namespace Tech::Vexel {
class AnimatorControllerTransition;
class GeTransform;
} // namespace Tech::Vexel

namespace Client::Physicals {

class Actor;

/// Moves one actor over the ground and drives its animator: walks (each a Journey), turning
/// along the path, the walking speed fed to the animator, static and mobile, following
/// other actors, warps, and a stack of animator controllers swapped with a cross-fade.
class ActorController : public Controller {
public:
    static constexpr float DefaultSpeedMultiplier = 1.0f;
    static constexpr int64_t ControllerCrossfadeMS = 1000;

    ActorController(Actor& actor, Engine::SceneObject& sceneNode);

    float DefaultSpeed = 0;
    JourneySpeed DefaultJourneySpeed = JourneySpeed::Best;
    /// While set no walk can start.
    bool DenialOfMoving = false;
    Engine::Ref<Journey> CurrentJourney;
    Engine::Event<Journey&> OnJourneyCreated;
    Engine::Event<> OnReachedPoint;
    std::function<void(Actor&)> OnEndFollow;

    float Speed() const noexcept { return _speed; }
    void SetSpeed(float speed);
    float SpeedMultiplier() const noexcept { return _speedModifier; }
    void SetSpeedMultiplier(float multiplier);
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    float Velocity() const noexcept { return _velocity; }
    Engine::NavMeshAgent* Agent() const { return _agent.Get(); }
    Engine::Animator* Animator() const { return _animator.Get(); }
    bool OnNavMesh() const;
    virtual bool IsMoving() const;
    bool IsStatic() const noexcept { return _static; }
    void SetIsStatic(bool isStatic);
    bool IsPrance() const;
    void SetIsPrance(bool prance);

    /// Snaps the destination to ground within 2 units, then walks there.
    Engine::Ref<Journey> WalkToWorldPoint(glm::vec3 destination, Journey::Options options = {});
    /// Walks to a point already on the ground; null while moving is denied, and throws for a
    /// static actor.
    Engine::Ref<Journey> WalkToNavPoint(glm::vec3 destination, Journey::Options options = {});
    JourneySpeed DetermineJourneySpeed(JourneySpeed speed) const;
    /// A walk no other request can interrupt.
    Tech::Flow::Routine WalkToWorldPointUninterruptible(glm::vec3 destination);
    virtual void StopMoving();
    /// Puts the actor on the ground nearest the position (the position itself for a static
    /// actor, or where no ground is found) and stops it; without `snapToGround` it stands at the
    /// position as given.
    void Warp(glm::vec3 position, glm::quat rotation, bool snapToGround = true);
    void Warp(const Engine::Transform& transform);
    void Warp(const Tech::Vexel::GeTransform& transform);

    void Follow(Actor& leader, float catchUpRadius, float followDistance, float repathSeconds,
                bool joinQueue);
    void EndFollow();
    Engine::Ref<Journey> GetFollowPosition(Actor& leader, float followDistance);

    void SetAsStatic(bool createObstacle = true, bool overrideRadius = false, float customRadius = 0);
    void SetAsMobile(bool waitForRebake = false);
    void Freeze(bool createObstacle = true);
    void Unfreeze();
    void SetAgentActive(bool active);
    void UpdateAreaMask();

    Engine::Ref<Tech::Flow::Coroutine>
    PushAnimatorController(Engine::Ref<Engine::AnimatorController> controller);
    Engine::Ref<Tech::Flow::Coroutine> PushAnimatorController(Tech::Vexel::Assets::AssetKey key);
    void PushAnimatorControllerImmediately(Engine::Ref<Engine::AnimatorController> controller);
    Engine::Ref<Tech::Flow::Coroutine> PopAnimationController();
    Engine::Ref<Tech::Flow::Coroutine> ClearAnimatorControlller();
    void FastForwardCurrentAnimatorControllerTransition();
    size_t AnimatorControllerDepth() const noexcept { return _animatorControllerStack.size(); }

    void PlayAnimation(const Animation& animation, int layer = 0, std::optional<float> startTime = {},
                       std::optional<float> crossfade = {});
    void PlayAnimationOnce(const Animation& animation, int layer = 0, std::optional<float> startTime = {},
                           std::optional<float> crossfade = {});
    Engine::Ref<Tech::Flow::Transient> NewAnimation(const Animation& animation, float crossfade = 0);
    bool IsPlayingAnimation(const Animation& animation) const;
    bool IsPlayingAnimation(std::string_view state) const;
    Engine::Ref<Tech::Flow::Transient> WaitUntilCurrentAnimStateIsOnly(const Animation& animation);
    Engine::Ref<Tech::Flow::Transient> WaitWhileAnyAnimStateIs(const Animation& animation);
    bool IsPlayingDefaultAnimation() const;
    Tech::Flow::Routine WaitForDefaultAnimation();
    void SetTrigger(const Animation& animation);
    void SetAnimFloat(std::string_view parameter, float value);
    float GetCurrentNormTime(int layer) const;
    bool InTransitionAnimation(int layer) const;

    void Step() override;
    std::string ToString() const override;

private:
    void FacePathDirection();
    void MaintainVelocity();
    void PlayState(const Animation& animation, int layer, std::optional<float> startTime,
                   std::optional<float> crossfade);
    void SetBoolIfPresent(std::string_view name, bool value);
    Tech::Flow::Routine FollowRoutine(Engine::Weak<Actor> leader, float catchUpRadius, float followDistance,
                                      float repathSeconds, bool joinQueue);
    Tech::Flow::Routine PushRoutine(Engine::Ref<Engine::AnimatorController> controller,
                                    std::optional<Tech::Vexel::Assets::AssetKey> key);
    Tech::Flow::Routine PopRoutine();
    Tech::Flow::Routine ClearRoutine();
    Engine::Ref<Tech::Flow::Coroutine> StartChange(Engine::Ref<Tech::Flow::Coroutine> change);
    /// Whether the animator's controller is being replaced now, so that it has none.
    bool ControllerArriving() const;
    /// Watches the transition just made: what was asked during it reaches the arriving controller.
    void WatchTransition();
    void PlayHeld();

    float _speedModifier = 0;
    float _animationLerpSpeed = 16;
    Engine::Weak<Engine::SceneObject> _sceneNode;
    Engine::Weak<Engine::NavMeshAgent> _agent;
    Engine::Weak<Engine::Animator> _animator;
    bool _static = false;
    float _velocity = 0;
    float _speed = 0;
    Engine::Weak<Engine::NavMeshObstacle> _staticObstacle;
    Engine::Weak<Actor> _actor;
    Engine::Ref<Tech::Flow::Coroutine> _followCoro;
    Engine::Ref<Engine::AnimatorController> _originalRuntimeAnimatorController;
    std::vector<Engine::Ref<Engine::AnimatorController>> _animatorControllerStack;
    Engine::Ref<Tech::Flow::Coroutine> _animatorControllerTransitionCoro;
    Engine::Ref<Tech::Vexel::AnimatorControllerTransition> _animatorControllerTransition;
    /// The controller a running push shows; recorded on the stack if the push is cut short.
    Engine::Ref<Engine::AnimatorController> _pendingPush;
    /// The last state and the parameters asked for while a controller was arriving: played on
    /// it once it is there, as far as it has them (what was meant for the controller that left
    /// is not).
    struct HeldState {
        Animation State;
        int Layer;
        std::optional<float> StartTime, Crossfade;
    };
    std::optional<HeldState> _heldState;
    std::vector<std::pair<std::string, float>> _heldFloats;
};

} // namespace Client::Physicals
