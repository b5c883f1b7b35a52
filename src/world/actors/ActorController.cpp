/*
 * Drives one actor's navigation agent and animator through weak handles, either of which may be
 * empty. A walk request settles the agent's area mask, ends the walk before it and leaves a new
 * Journey in CurrentJourney; following starts its walks the same way, while warping or turning
 * mobile clears that slot. Faded controller changes run as coroutines over a stack, and a new one
 * first cuts short the one under way. While a swap leaves the animator without a controller, the
 * states and floats asked for are held, then replayed when the transition is deleted. Step turns
 * the actor along its path, then feeds its eased speed to the animator.
 */
#include "world/actors/ActorController.h"

#include "world/actors/Actor.h"

#include "world/areas/AreaManager.h"

#include "framework/animation/AnimatorControllerTransition.h"
#include "framework/assets/Asset.h"
#include "framework/engine/NavMeshMasks.h"
#include "framework/flow/Flow.h"
#include "framework/flow/Until.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Errors.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Client::Physicals {

using Tech::Flow::Coroutine;
using Tech::Flow::Routine;
using Tech::Flow::Transient;

namespace {
/// The longest a walk waits for its walker to come to rest before it starts.
constexpr float LongestWaitForRestSeconds = 3.0f;

/// Degrees in [0, 360).
float NormaliseDegrees(float a) {
    // std::fmod keeps the sign of its first argument, so negatives are mirrored: -90 gives 360 -
    // 90 = 270, while 450 takes the other branch and gives 90.
    if (a < 0)
        return 360.0f - std::fmod(-a, 360.0f);
    return std::fmod(a, 360.0f);
}

// Angle on the ground plane, counted from +x towards +z: (1, 0, 0) gives 0, (0, 0, 1) gives 90,
// and (0, 0, -1) gives -90, normalised to 270. Height plays no part.
float Heading(glm::vec3 direction) {
    return NormaliseDegrees(glm::degrees(std::atan2(direction.z, direction.x)));
}

/// A service that deletes itself once its test holds, from its second frame on.
class AnimationWait : public Tech::Flow::Service {
public:
    explicit AnimationWait(std::function<bool()> done) : _done(std::move(done)) {}
    void Step() override {
        Service::Step();
        // The first step tests nothing, which gives an animation asked for just before the wait
        // was made a frame to show up. Without it, WaitWhileAnyAnimStateIs could find the state
        // not yet playing and end at once.
        if (_first) {
            _first = false;
            return;
        }
        if (_done())
            Delete();
    }

private:
    std::function<bool()> _done;
    bool _first = true;
};

} // namespace

// Both components are optional: a node without an agent or an animator leaves that handle empty,
// and the methods test for it. The controller found here is kept as the one ClearRoutine fades
// back to.
ActorController::ActorController(Actor& actor, Engine::SceneObject& sceneNode)
    : Controller(actor), _sceneNode(&sceneNode), _actor(&actor) {
    if (auto* agent = sceneNode.GetComponent<Engine::NavMeshAgent>()) {
        _agent = Engine::Weak<Engine::NavMeshAgent>(agent);
        agent->SetAutoRepath(false);
        // FacePathDirection does the turning, so the agent must not rotate the node as well.
        agent->SetUpdateRotation(false);
        DefaultSpeed = agent->Speed();
        _speed = agent->Speed();
    }
    if (auto* animator = sceneNode.GetComponent<Engine::Animator>()) {
        _animator = Engine::Weak<Engine::Animator>(animator);
        _originalRuntimeAnimatorController = animator->Controller();
    }
}

// A running journey is told of the new speed instead of the agent. The value is also kept in
// _speed, which WalkToNavPoint hands to the next journey.
void ActorController::SetSpeed(float speed) {
    _speed = speed;
    if (CurrentJourney && !CurrentJourney->IsDeleted())
        CurrentJourney->SetMaxAgentSpeed(speed);
    else if (auto* agent = _agent.Get())
        agent->SetSpeed(speed);
}

// Scales DefaultSpeed, not the current speed, so repeated calls don't pile up: with a default of
// 2, asking for 1.5 twice still gives 3. A multiplier above 1 also makes DetermineJourneySpeed
// choose Sprint for walks that name no speed.
void ActorController::SetSpeedMultiplier(float multiplier) {
    _speedModifier = multiplier;
    SetSpeed(DefaultSpeed * multiplier);
}

glm::vec3 ActorController::Position() const { return _sceneNode->GetTransform().Position(); }
// Writes the transform alone: the agent is not warped and a running walk is not stopped. Warp does
// both.
void ActorController::SetPosition(glm::vec3 position) { _sceneNode->GetTransform().SetPosition(position); }
glm::quat ActorController::Rotation() const { return _sceneNode->GetTransform().Rotation(); }

bool ActorController::OnNavMesh() const {
    auto* agent = _agent.Get();
    return agent && agent->IsOnNavMesh();
}

bool ActorController::IsMoving() const { return CurrentJourney && !CurrentJourney->IsDeleted(); }

// Going mobile this way puts off switching the agent on, so the agent may still be disabled when
// this returns.
void ActorController::SetIsStatic(bool isStatic) {
    if (isStatic)
        SetAsStatic(true);
    else
        SetAsMobile(true);
}

// Prance is a float parameter used as a flag, where above 0 means on. A controller that lacks the
// parameter reads as not prancing.
bool ActorController::IsPrance() const {
    auto* animator = _animator.Get();
    return animator && animator->HasParameter(ActorAnimations::Parameters::Prance) &&
           animator->GetFloat(ActorAnimations::Parameters::Prance) > 0;
}

void ActorController::SetIsPrance(bool prance) {
    SetAnimFloat(ActorAnimations::Parameters::Prance, prance ? 1.0f : 0.0f);
}

Engine::Ref<Journey> ActorController::WalkToWorldPoint(glm::vec3 destination, Journey::Options options) {
    // The mask has to be current before the sampling below, which accepts just the areas the agent
    // may walk on. If nothing is found, the destination is used as given.
    UpdateAreaMask();
    auto* agent = _agent.Get();
    Engine::NavMeshHit hit;
    if (Engine::NavMesh::SamplePosition(destination, hit, 2.0f,
                                        agent ? agent->AreaMask() : Engine::NavMesh::AllAreas))
        destination = hit.Position;
    return WalkToNavPoint(destination, std::move(options));
}

JourneySpeed ActorController::DetermineJourneySpeed(JourneySpeed speed) const {
    if (speed != JourneySpeed::Default)
        return speed;
    // The multiplier starts at 0 and stays there until SetSpeedMultiplier is called, which counts
    // as no sprint here. A speed named by the caller wins over both.
    return _speedModifier > 1 ? JourneySpeed::Sprint : DefaultJourneySpeed;
}

Engine::Ref<Journey> ActorController::WalkToNavPoint(glm::vec3 destination, Journey::Options options) {
    // Denial is tested before the static check, so a static actor that is also denied gets null
    // and no exception. The walk under way is left alone in both cases, since it is ended further
    // down.
    if (DenialOfMoving)
        return nullptr;
    if (_static)
        throw Engine::InvalidOperationError(ToString() + " is static!");
    auto* agent = _agent.Get();
    if (!agent)
        throw Engine::InvalidOperationError(ToString() + " has no navigation agent");
    if (CurrentJourney && !CurrentJourney->IsDeleted())
        CurrentJourney->Delete(false);
    CurrentJourney = nullptr;
    options.Speed = DetermineJourneySpeed(options.Speed);
    UpdateAreaMask();
    auto journey =
        Engine::New<Journey>(*_actor.Get(), *agent, _animator.Get(), destination, _speed, std::move(options));
    // Stored before the event is raised, so listeners of OnJourneyCreated already find the new
    // walk in CurrentJourney.
    CurrentJourney = journey;
    OnJourneyCreated.Raise(*journey);
    journey->JourneySucceeded.Add(this, [this](Journey&) { OnReachedPoint.Raise(); });
    Engine::Weak<Journey> weak(journey.Get());
    // The comparison keeps the deletion of an older journey from clearing a newer one out of
    // CurrentJourney. The weak handle lets the handler know its journey without the journey owning
    // itself.
    journey->Deleted.Add(this, [this, weak](Transient&) {
        if (CurrentJourney.Get() == weak.Get())
            CurrentJourney = nullptr;
    });
    return journey;
}

namespace {
/// Gives a controller back the walk lock it had, however the walk that took it ends: a routine
/// deleted mid-walk never runs past its wait, so the restore lives in the frame's destructor.
class MovingLockRestorer {
public:
    // Takes the lock's value from before the walk, not simply false: a controller that was already
    // denied goes back to being denied. The weak handle covers a controller that is gone before
    // the frame is.
    MovingLockRestorer(ActorController& controller, bool denied)
        : _controller(&controller), _denied(denied) {}
    MovingLockRestorer(const MovingLockRestorer&) = delete;
    MovingLockRestorer& operator=(const MovingLockRestorer&) = delete;
    ~MovingLockRestorer() {
        if (auto* controller = _controller.Get())
            controller->DenialOfMoving = _denied;
    }

private:
    Engine::Weak<ActorController> _controller;
    bool _denied;
};
} // namespace

Routine ActorController::WalkToWorldPointUninterruptible(glm::vec3 destination) {
    MovingLockRestorer restore(*this, DenialOfMoving);
    // The lock is opened just long enough to start this walk, since WalkToNavPoint would otherwise
    // return null, and is closed again straight after so that later requests are refused. The
    // restorer above must exist first, as it has to remember the value from before both writes and
    // also covers a throw from the walk request.
    DenialOfMoving = false;
    auto journey = WalkToWorldPoint(destination);
    DenialOfMoving = true;
    if (!journey)
        co_return;
    // The child cannot walk away from a walk it may not interrupt: one held where it stands (a
    // classmate in the way, a changed ground) ends there, or it would hold the child for good.
    journey->JourneyStuck.Add([](Journey& stuck) {
        if (!stuck.IsDeleted())
            stuck.Delete();
    });
    co_yield journey;
}

// Ends the walk, then the agent's own path. The agent is addressed only when enabled and on the
// mesh, so for a static actor, whose agent SetAsStatic switched off, this just ends the journey.
void ActorController::StopMoving() {
    if (CurrentJourney && !CurrentJourney->IsDeleted())
        CurrentJourney->Delete(true);
    CurrentJourney = nullptr;
    if (auto* agent = _agent.Get(); agent && agent->IsActiveAndEnabled() && agent->IsOnNavMesh()) {
        agent->SetIsStopped(true);
        agent->ResetPath();
    }
}

void ActorController::Warp(glm::vec3 position, glm::quat rotation, bool snapToGround) {
    UpdateAreaMask();
    auto* agent = _agent.Get();
    if (!_static && snapToGround) {
        Engine::NavMeshHit hit;
        // A failed sample holds no point: the given position stands.
        if (Engine::NavMesh::SamplePosition(position, hit, 1000.0f,
                                            agent ? agent->AreaMask() : Engine::NavMesh::AllAreas))
            position = hit.Position;
    }
    // A disabled agent is not warped, so the transform is written below in either case; for a
    // static actor that is the step that moves it.
    if (agent && agent->IsActiveAndEnabled())
        agent->Warp(position);
    _sceneNode->GetTransform().SetPosition(position);
    _sceneNode->GetTransform().SetRotation(rotation);
    // Stopping comes after the move, so no journey or path made from the old place carries on from
    // the new one.
    StopMoving();
}

void ActorController::Warp(const Engine::Transform& transform) {
    Warp(transform.Position(), transform.Rotation());
}

void ActorController::Warp(const Tech::Vexel::GeTransform& transform) {
    Warp(transform.Position, transform.Rotation);
}

// A new call replaces the follow under way. The leader is held weakly, so following does not keep
// it alive, and the routine ends once the actor it follows is gone.
void ActorController::Follow(Actor& leader, float catchUpRadius, float followDistance, float repathSeconds,
                             bool joinQueue) {
    if (_followCoro && !_followCoro->IsDeleted())
        _followCoro->Delete();
    _followCoro = NewCoroutine(&ActorController::FollowRoutine, this, Engine::Weak<Actor>(&leader),
                               catchUpRadius, followDistance, repathSeconds, joinQueue);
}

Routine ActorController::FollowRoutine(Engine::Weak<Actor> leaderWeak, float catchUpRadius,
                                       float followDistance, float repathSeconds, bool joinQueue) {
    auto leader = leaderWeak.Lock();
    if (!leader)
        co_return;
    Engine::Weak<Actor> followed = leaderWeak;
    if (joinQueue) {
        // In a queue the actor walks after whomever the leader's queue hands back, which need not
        // be the leader. Leaving is still asked of the leader, through OnEndFollow, which
        // EndFollow calls.
        followed = Engine::Weak<Actor>(
            &leader->JoinFollowerQueue(*_actor.Get(), catchUpRadius, followDistance, repathSeconds));
        OnEndFollow = [leaderWeak](Actor& self) {
            if (auto l = leaderWeak.Lock())
                l->LeaveFollowerQueue(self);
        };
    }
    if (repathSeconds > 0) {
        // Re-aims the walk at regular intervals while the loop below waits on a journey, which
        // would otherwise go on to where the target stood when it began. It does not test
        // catchUpRadius.
        auto timer = NewTimerf(repathSeconds, true);
        timer->Elapsed.Add(this, [this, followed, followDistance] {
            if (auto target = followed.Lock())
                GetFollowPosition(*target, followDistance);
        });
        // Yielding a frame lets Follow finish storing the new coroutine, so that the hook below is
        // tied to this run and not to the one it replaced. The hook then ends the repeating timer
        // together with the follow.
        co_yield nullptr;
        Engine::Weak<Tech::Flow::Timer> weakTimer(timer.Get());
        if (_followCoro)
            _followCoro->Deleted.Add(this, [weakTimer](Transient&) {
                if (auto t = weakTimer.Lock(); t && !t->IsDeleted())
                    t->Delete();
            });
    }
    for (;;) {
        auto target = followed.Lock();
        if (!target)
            co_return;
        // A walk starts at catchUpRadius but aims for followDistance, so a radius larger than the
        // distance leaves a band in which the actor stands still. With 5 and 2, it sets off at 5
        // units and stops about 2 away.
        if (glm::distance(Position(), target->Position()) >= catchUpRadius) {
            if (auto journey = GetFollowPosition(*target, followDistance))
                co_yield journey;
        }
        co_yield nullptr;
    }
}

// The guard makes a second call do nothing, so OnEndFollow runs once for a follow ended here.
void ActorController::EndFollow() {
    if (!_followCoro || _followCoro->IsDeleted())
        return;
    _followCoro->Delete();
    _followCoro = nullptr;
    if (OnEndFollow)
        OnEndFollow(*_actor.Get());
}

Engine::Ref<Journey> ActorController::GetFollowPosition(Actor& leader, float followDistance) {
    glm::vec3 from = leader.Position();
    glm::vec3 toward = Position() - from;
    // The point lies on the line from the leader to this actor: leader at the origin, actor at
    // (10, 0, 0) and distance 2 give (2, 0, 0). When the two stand on one spot there is no
    // direction to normalise, so the leader's own position is used.
    glm::vec3 point = glm::length(toward) <= 1e-5f ? from : from + glm::normalize(toward) * followDistance;
    Journey::Options options;
    options.AllowPartialPath = true;
    return WalkToWorldPoint(point, std::move(options));
}

// Does nothing when already static, so a second call cannot change the obstacle or its radius. The
// agent is switched off before the obstacle goes on the same node, and without an agent there is
// no obstacle, as its size comes from the agent.
void ActorController::SetAsStatic(bool createObstacle, bool overrideRadius, float customRadius) {
    if (_static)
        return;
    _static = true;
    auto* agent = _agent.Get();
    if (agent)
        agent->SetEnabled(false);
    if (createObstacle && agent) {
        auto* obstacle = _sceneNode->GetComponent<Engine::NavMeshObstacle>();
        // An obstacle already on the node is reused and reshaped. Whichever is used is remembered
        // in _staticObstacle, and SetAsMobile destroys it.
        if (!obstacle)
            obstacle = &_sceneNode->AddComponent<Engine::NavMeshObstacle>();
        obstacle->SetCarving(true);
        obstacle->SetCarveOnlyStationary(false);
        obstacle->SetShape(Engine::NavMeshObstacleShape::Capsule);
        obstacle->SetRadius(overrideRadius ? customRadius : agent->Radius());
        obstacle->SetHeight(agent->Height());
        // Half the height lifts the capsule so that it stands on the node's origin: a height of
        // 1.2 puts the centre at 0.6.
        obstacle->SetCenter({0, agent->Height() / 2, 0});
        _staticObstacle = Engine::Weak<Engine::NavMeshObstacle>(obstacle);
    }
    SetAnimFloat(ActorAnimations::Parameters::WalkSpeed, 0);
}

// Has no early return, so calling it on an actor that is already mobile still stops its walk.
void ActorController::SetAsMobile(bool waitForRebake) {
    if (auto* obstacle = _staticObstacle.Get())
        Engine::SceneObject::Destroy(*obstacle);
    _staticObstacle.Reset();
    // The obstacle's carved hole lies where the actor stands, so the agent can be switched on
    // later, once the ground has had time to close. IsStatic already reports false by then.
    if (waitForRebake)
        NewScheduleOnce(0, [this] { SetAgentActive(true); });
    else
        SetAgentActive(true);
    StopMoving();
    _static = false;
}

// Stopping the animator holds the present pose. This happens even if the actor was already static,
// when SetAsStatic returns without effect.
void ActorController::Freeze(bool createObstacle) {
    if (auto* animator = _animator.Get())
        animator->SetEnabled(false);
    SetAsStatic(createObstacle);
}

// The journey is deleted with false here first; left to SetAsMobile, its StopMoving would delete
// it with true.
void ActorController::Unfreeze() {
    if (CurrentJourney && !CurrentJourney->IsDeleted())
        CurrentJourney->Delete(false);
    if (auto* animator = _animator.Get())
        animator->SetEnabled(true);
    SetAsMobile(false);
}

void ActorController::SetAgentActive(bool active) {
    if (auto* agent = _agent.Get())
        agent->SetEnabled(active);
}

// Called anew before walks and warps because the current area can change between them. Without an
// agent, a manager or a current area, the mask stays as it was.
void ActorController::UpdateAreaMask() {
    auto* agent = _agent.Get();
    auto* manager = Areas::AreaManager::Instance();
    if (!agent || !manager || !manager->Current())
        return;
    if (Areas::AreaManager::CurrentAreaIs(Areas::AreaNames::World) ||
        Areas::AreaManager::CurrentAreaIs(Areas::AreaNames::Monster_Lake)) {
        agent->SetAreaMask(Engine::NavMesh::AllAreas);
        return;
    }
    agent->SetAreaMask(Tech::Vexel::NavMeshMasks::Area());
}

// Remembers the change, which is how FastForwardCurrentAnimatorControllerTransition finds it when
// the next one comes.
Engine::Ref<Coroutine> ActorController::StartChange(Engine::Ref<Coroutine> change) {
    _animatorControllerTransitionCoro = change;
    return change;
}

Engine::Ref<Coroutine>
ActorController::PushAnimatorController(Engine::Ref<Engine::AnimatorController> controller) {
    FastForwardCurrentAnimatorControllerTransition();
    return StartChange(NewCoroutine(&ActorController::PushRoutine, this, controller,
                                    std::optional<Tech::Vexel::Assets::AssetKey>{}));
}

Engine::Ref<Coroutine> ActorController::PushAnimatorController(Tech::Vexel::Assets::AssetKey key) {
    FastForwardCurrentAnimatorControllerTransition();
    return StartChange(NewCoroutine(&ActorController::PushRoutine, this,
                                    Engine::Ref<Engine::AnimatorController>(),
                                    std::optional<Tech::Vexel::Assets::AssetKey>(key)));
}

// Swaps with no fade and no coroutine. The controller goes on the stack even without an animator,
// whereas PushRoutine records nothing in that case.
void ActorController::PushAnimatorControllerImmediately(Engine::Ref<Engine::AnimatorController> controller) {
    if (auto* animator = _animator.Get())
        animator->SetController(controller);
    _animatorControllerStack.push_back(controller);
}

Routine ActorController::PushRoutine(Engine::Ref<Engine::AnimatorController> controller,
                                     std::optional<Tech::Vexel::Assets::AssetKey> key) {
    if (!controller && key) {
        auto future =
            Tech::Vexel::Assets::Asset::LoadAsync<Engine::AnimatorController>(*key, &_actor->GetScope());
        co_yield future;
        // A failed load leaves both the animator and the stack untouched.
        if (!future->Available())
            co_return;
        controller = future->Value();
    }
    auto* animator = _animator.Get();
    if (!animator)
        co_return;
    // Set before the fade and cleared after it. In between, a fast-forward can tell that this
    // controller is shown but not yet on the stack; a push cut short while still loading has
    // nothing here and is dropped.
    _pendingPush = controller;
    _animatorControllerTransition =
        Tech::Vexel::AnimatorControllerTransition::Create(*animator, controller, ControllerCrossfadeMS);
    WatchTransition();
    if (_animatorControllerTransition)
        co_yield Engine::Ref<Transient>(_animatorControllerTransition);
    else
        co_yield nullptr;
    _pendingPush = nullptr;
    _animatorControllerStack.push_back(controller);
}

Engine::Ref<Coroutine> ActorController::PopAnimationController() {
    FastForwardCurrentAnimatorControllerTransition();
    return StartChange(NewCoroutine(&ActorController::PopRoutine, this));
}

// Takes the top off, then fades to the one below: from [A, B] the first pop shows A and leaves
// [A], the second shows the original controller and leaves nothing. Popping an empty stack also
// fades to the original.
Routine ActorController::PopRoutine() {
    if (!_animatorControllerStack.empty())
        _animatorControllerStack.pop_back();
    if (_animatorControllerStack.empty()) {
        co_yield ClearRoutine();
        co_return;
    }
    if (auto* animator = _animator.Get()) {
        _animatorControllerTransition = Tech::Vexel::AnimatorControllerTransition::Create(
            *animator, _animatorControllerStack.back(), ControllerCrossfadeMS);
        WatchTransition();
        if (_animatorControllerTransition)
            co_yield Engine::Ref<Transient>(_animatorControllerTransition);
    }
}

Engine::Ref<Coroutine> ActorController::ClearAnimatorControlller() {
    FastForwardCurrentAnimatorControllerTransition();
    return StartChange(NewCoroutine(&ActorController::ClearRoutine, this));
}

Routine ActorController::ClearRoutine() {
    if (auto* animator = _animator.Get()) {
        _animatorControllerTransition = Tech::Vexel::AnimatorControllerTransition::Create(
            *animator, _originalRuntimeAnimatorController, ControllerCrossfadeMS);
        WatchTransition();
        if (_animatorControllerTransition)
            co_yield Engine::Ref<Transient>(_animatorControllerTransition);
    }
    _animatorControllerStack.clear();
}

void ActorController::FastForwardCurrentAnimatorControllerTransition() {
    // The coroutine goes before its transition, so that it cannot run on past its wait when the
    // transition is deleted. Deleting the transition also sets off PlayHeld through the handler
    // WatchTransition added.
    if (_animatorControllerTransitionCoro && !_animatorControllerTransitionCoro->IsDeleted())
        _animatorControllerTransitionCoro->Delete();
    _animatorControllerTransitionCoro = nullptr;
    if (_animatorControllerTransition && !_animatorControllerTransition->IsDeleted())
        _animatorControllerTransition->Delete();
    _animatorControllerTransition = nullptr;
    // A push cut short still shows its controller, so the stack records it too: the next pop
    // must take off what is shown.
    if (_pendingPush) {
        _animatorControllerStack.push_back(_pendingPush);
        _pendingPush = nullptr;
    }
}

// True in the gap of a swap, when the animator has no controller to take a state or a parameter.
// PlayState and SetAnimFloat ask this to decide whether to hold a request.
bool ActorController::ControllerArriving() const {
    auto* animator = _animator.Get();
    return animator && !animator->Controller() && _animatorControllerTransition &&
           !_animatorControllerTransition->IsDeleted();
}

void ActorController::WatchTransition() {
    if (_animatorControllerTransition)
        _animatorControllerTransition->Deleted.Add(this, [this](Transient&) { PlayHeld(); });
}

void ActorController::PlayHeld() {
    // Both are emptied before the checks, so requests that cannot be played are dropped here and
    // don't turn up after a later swap.
    auto held = std::exchange(_heldState, std::nullopt);
    auto floats = std::exchange(_heldFloats, {});
    auto* animator = _animator.Get();
    if (!animator || !animator->Controller())
        return;
    for (const auto& [parameter, value] : floats)
        SetAnimFloat(parameter, value);
    if (!held)
        return;
    bool known = false;
    // A negative layer searches them all, any other just itself: with three layers, -1 tries 0, 1
    // and 2, while 1 tries 1 alone. A state the new controller lacks is not played.
    for (int layer = held->Layer < 0 ? 0 : held->Layer;
         layer < (held->Layer < 0 ? animator->LayerCount() : held->Layer + 1) && !known; ++layer)
        known = animator->HasState(layer, held->State.Name);
    // PlayState rather than PlayAnimation, because the actor was already told of this animation
    // when it was asked for.
    if (known)
        PlayState(held->State, held->Layer, held->StartTime, held->Crossfade);
}

void ActorController::SetBoolIfPresent(std::string_view name, bool value) {
    if (auto* animator = _animator.Get(); animator && animator->HasParameter(name))
        animator->SetBool(name, value);
}

void ActorController::PlayState(const Animation& animation, int layer, std::optional<float> startTime,
                                std::optional<float> crossfade) {
    auto* animator = _animator.Get();
    if (!animator)
        return;
    if (ControllerArriving()) {
        // One slot, so a later request replaces an earlier one. The animation is copied, as the
        // caller's may be gone by the time it is played.
        _heldState = HeldState{animation, layer, startTime, crossfade};
        return;
    }
    // A crossfade of 0 still counts as given and takes this branch; only an absent one leads to
    // Play.
    if (crossfade)
        animator->CrossFadeInFixedTime(animation.Name, *crossfade, layer, startTime.value_or(0.0f));
    else
        animator->Play(animation.Name, layer, startTime.value_or(Engine::Animator::NoTime));
}

void ActorController::PlayAnimation(const Animation& animation, int layer, std::optional<float> startTime,
                                    std::optional<float> crossfade) {
    if (!_actor || !_actor->IsActive())
        return;
    _actor->OnPlayAnimation(animation);
    // The resting animation is recognised by address, so a copy of it would not match. It is not
    // played as a state: the flag lets the controller return to rest by itself, and layer, start
    // time and crossfade have no effect.
    if (&animation == &ActorAnimations::Default()) {
        SetBoolIfPresent(ActorAnimations::Parameters::ReturnToDefault, true);
        return;
    }
    PlayState(animation, layer, startTime, crossfade);
    SetBoolIfPresent(ActorAnimations::Parameters::ReturnToDefault, false);
}

// Differs from PlayAnimation in leaving ReturnToDefault set, so the controller may go back to rest
// after the clip, and in not asking whether the actor is active.
void ActorController::PlayAnimationOnce(const Animation& animation, int layer, std::optional<float> startTime,
                                        std::optional<float> crossfade) {
    if (_actor)
        _actor->OnPlayAnimation(animation);
    PlayState(animation, layer, startTime, crossfade);
    SetBoolIfPresent(ActorAnimations::Parameters::ReturnToDefault, true);
}

Engine::Ref<Transient> ActorController::NewAnimation(const Animation& animation, float crossfade) {
    _actor->PlayAnimation(animation, 0, {}, crossfade);
    // The two waits mean opposite things: for the resting animation, until it has been reached;
    // for any other, until it is over.
    if (&animation == &ActorAnimations::Default())
        return WaitUntilCurrentAnimStateIsOnly(animation);
    return WaitWhileAnyAnimStateIs(animation);
}

bool ActorController::IsPlayingAnimation(const Animation& animation) const {
    return IsPlayingAnimation(std::string_view(animation.Name));
}

bool ActorController::IsPlayingAnimation(std::string_view state) const {
    auto* animator = _animator.Get();
    if (!animator || !animator->Owner().ActiveInHierarchy())
        return false;
    for (int layer = 0; layer < animator->LayerCount(); ++layer) {
        auto current = animator->GetCurrentAnimatorStateInfo(layer);
        // A clip that doesn't loop counts as over from normalised time 1, even if its state is
        // still current: 0.5 is playing, 1.2 is not, while a looping clip at 3.4 is. The next
        // state is tested too, so a clip being faded in already counts.
        if (current.IsName(state) && (current.loop || current.normalizedTime < 1))
            return true;
        auto next = animator->GetNextAnimatorStateInfo(layer);
        if (next.IsName(state) && (next.loop || next.normalizedTime < 1))
            return true;
    }
    return false;
}

Engine::Ref<Transient> ActorController::WaitUntilCurrentAnimStateIsOnly(const Animation& animation) {
    // The name is copied because the wait can outlive the caller's animation. Its test uses this
    // controller directly, hence the ties to controller and actor below.
    std::string name = animation.Name;
    auto wait = Engine::New<AnimationWait>(
        [this, name] { return IsPlayingAnimation(std::string_view(name)) && !InTransitionAnimation(0); });
    SetDependant(*wait);
    _actor->SetDependant(*wait);
    return wait;
}

Engine::Ref<Transient> ActorController::WaitWhileAnyAnimStateIs(const Animation& animation) {
    std::string name = animation.Name;
    auto wait =
        Engine::New<AnimationWait>([this, name] { return !IsPlayingAnimation(std::string_view(name)); });
    SetDependant(*wait);
    _actor->SetDependant(*wait);
    return wait;
}

bool ActorController::IsPlayingDefaultAnimation() const {
    return IsPlayingAnimation(ActorAnimations::Default());
}

Routine ActorController::WaitForDefaultAnimation() {
    // A state that never gives way to the resting one (a game left the actor in it) holds a
    // walk only so long: the actor is then brought to rest, and the walk starts.
    return Tech::Flow::Until([this] { return IsPlayingDefaultAnimation(); }, LongestWaitForRestSeconds,
                             [self = Engine::Weak<ActorController>(this)] {
                                 if (auto* controller = self.Get())
                                     controller->PlayAnimation(ActorAnimations::Default(), 0, {}, 0.2f);
                             });
}

void ActorController::SetTrigger(const Animation& animation) {
    // Cleared before the trigger is set, so that a flag left by an earlier PlayAnimationOnce does
    // not send the triggered animation back to rest.
    if (&animation != &ActorAnimations::Default())
        SetBoolIfPresent(ActorAnimations::Parameters::ReturnToDefault, false);
    if (auto* animator = _animator.Get())
        animator->SetTrigger(animation.Name);
}

void ActorController::SetAnimFloat(std::string_view parameter, float value) {
    if (ControllerArriving()) {
        // Keeps one entry per parameter, with the latest value. MaintainVelocity comes through
        // here on every step, so without this the list would grow by an entry a frame during a
        // swap.
        std::erase_if(_heldFloats, [&](const auto& held) { return held.first == parameter; });
        _heldFloats.emplace_back(std::string(parameter), value);
        return;
    }
    if (auto* animator = _animator.Get(); animator && animator->HasParameter(parameter))
        animator->SetFloat(parameter, value);
}

float ActorController::GetCurrentNormTime(int layer) const {
    auto* animator = _animator.Get();
    return animator ? animator->GetCurrentAnimatorStateInfo(layer).normalizedTime : 0.0f;
}

bool ActorController::InTransitionAnimation(int layer) const {
    auto* animator = _animator.Get();
    return animator && animator->IsInTransition(layer);
}

void ActorController::Step() {
    Controller::Step();
    FacePathDirection();
    MaintainVelocity();
}

void ActorController::FacePathDirection() {
    auto* agent = _agent.Get();
    if (!agent || !agent->IsActiveAndEnabled() || !agent->HasPath())
        return;
    auto& transform = _sceneNode->GetTransform();
    glm::vec3 steering = agent->SteeringTarget() - transform.Position();
    // Height is dropped so that a slope does not tilt the actor. A steering target nearer than
    // about 0.03 units (0.001 squared) is skipped, being too close to give a steady direction.
    glm::vec3 direction(steering.x, 0, steering.z);
    float squared = glm::dot(direction, direction);
    if (squared < 0.001f)
        return;
    float length = std::sqrt(squared);
    direction = length > 1e-5f ? direction / length : glm::vec3(0.0f);
    float h1 = Heading(transform.Forward());
    float h2 = Heading(direction);
    // Normalising the difference picks the shorter way round: from 350 to 20 it is -330, which
    // becomes 30, below 180. Headings grow from +x towards +z, and such a turn is made with a
    // negative yaw step.
    float d = NormaliseDegrees(h2 - h1);
    // 600 degrees a second, so a frame of 0.02 seconds turns the actor by 12.
    float step = Transient::DeltaTimeSeconds() * 600.0f;
    if (d < 180)
        step = -step;
    if (std::fabs(h2 - h1) >= std::fabs(step))
        transform.Rotate({0, step, 0});
    else
        transform.SetRotation(Engine::Transform::LookRotation(direction));
}

void ActorController::MaintainVelocity() {
    if (_static) {
        _velocity = 0;
    } else if (auto* agent = _agent.Get()) {
        float target = std::min(glm::length(agent->Velocity()), agent->Speed());
        // Covers a share of the gap that grows with frame time: at 0.02 seconds it is 0.02 * 16 =
        // 0.32, so from 0 towards 2 the first step gives 0.64. From 0.0625 seconds up the clamp
        // holds it at 1, and a long frame lands on the target instead of overshooting.
        _velocity += (target - _velocity) *
                     std::clamp(Transient::DeltaTimeSeconds() * _animationLerpSpeed, 0.0f, 1.0f);
        // Easing by a fraction ends on the smallest float above the target, never on it: close
        // enough is there, so a standing actor's walking speed is really zero.
        if (std::fabs(target - _velocity) < 1e-4f)
            _velocity = target;
    }
    SetAnimFloat(ActorAnimations::Parameters::WalkSpeed, _velocity);
}

// The actor is held weakly, so the text falls back to "?" once it is gone.
std::string ActorController::ToString() const {
    return "ActorController(" + (_actor ? _actor->SceneNodeName() : std::string("?")) + ", " +
           std::to_string(Id()) + ")";
}

} // namespace Client::Physicals
