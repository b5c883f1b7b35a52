/*
 * Takes one actor to a destination across the navigation mesh: a coroutine checks the path, hands
 * it to the agent and polls for arrival, while two timers watch for an actor that stands still and
 * for a path that vanishes. Arrival, a refused path and a lost path raise their event first and
 * delete the journey afterwards, because the clean-up on deletion empties the events and lets go
 * of agent and owner. Those two and the animator are held weakly, so they are fetched and tested
 * again where they are used.
 */
#include "world/actors/Journey.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"
#include "world/actors/NavigationHelper.h"

#include "framework/flow/Flow.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"

#include <glm/geometric.hpp>

#include <limits>

namespace Client::Physicals {

using Tech::Flow::Routine;

Journey::Journey(Actor& owner, Engine::NavMeshAgent& agent, Engine::Animator* animator, glm::vec3 destination,
                 float maxAgentSpeed, Options options)
    : Service("service"), Destination(destination), _allowPartialPath(options.AllowPartialPath),
      _anim(animator), _moveType(options.Speed), _agent(&agent), _closeEnough(std::move(options.CloseEnough)),
      _maxCorners(options.MaxCorners), _maxDist(options.MaxDistance), _owner(&owner),
      _waitAFrame(options.WaitAFrame), _maxAgentSpeed(maxAgentSpeed) {
    if (options.OnPathFound)
        PathFound.Add(std::move(options.OnPathFound));
    _originalAcceleration = agent.Acceleration();
    // Best is settled here once, from the starting position, and must be settled before
    // OnConstructed sets the speed: SetMaxAgentSpeed knows only Run and Sprint as full speed and
    // would halve an unresolved Best.
    _moveType = AdjustJourneySpeed(_moveType, owner.Position(), destination);
}

void Journey::OnConstructed() {
    Service::OnConstructed();
    Deleted.Add(this, &Journey::CleanUp);
    SetMaxAgentSpeed(_maxAgentSpeed);
    DependsOn(_owner.Get());
    NewCoroutine(&Journey::Walk, this);
}

JourneySpeed Journey::AdjustJourneySpeed(JourneySpeed preferred, glm::vec3 origin, glm::vec3 destination) {
    if (preferred != JourneySpeed::Best)
        return preferred;
    // A hop of 1.0 walks and one of 2.0 runs; exactly 1.35 runs too, as the comparison is strict.
    return glm::distance(origin, destination) < WalkMaxDist ? JourneySpeed::Walk : JourneySpeed::Run;
}

void Journey::SetMaxAgentSpeed(float speed) {
    if (auto* agent = _agent.Get())
        agent->SetSpeed(_moveType == JourneySpeed::Run || _moveType == JourneySpeed::Sprint ? speed
                                                                                            : speed / 2);
}

float Journey::MaxAgentSpeed() const {
    auto* agent = _agent.Get();
    return agent ? agent->Speed() : 0.0f;
}

void Journey::Delete(bool stopWalking) {
    // Set before the deletion starts, since CleanUp reads the flag to decide whether to halt the
    // agent.
    _deleteStopsWalking = stopWalking;
    Transient::Delete();
}

bool Journey::AgentUsable() const {
    auto* agent = _agent.Get();
    return agent && agent->IsActiveAndEnabled();
}

bool Journey::CanDoJourney(Engine::NavMeshPath& path) const {
    if (!AgentUsable())
        return false;
    auto& agent = *_agent.Get();
    if (!agent.IsOnNavMesh() || !agent.CalculatePath(Destination, path))
        return false;
    if (path.Status() == Engine::NavMeshPathStatus::Invalid)
        return false;
    if (path.Status() == Engine::NavMeshPathStatus::Partial && !_allowPartialPath)
        return false;
    // An absent limit checks nothing, and a limit is inclusive: with a maximum of 4, a path of 4
    // corners passes and one of 5 is refused.
    if (_maxCorners && static_cast<int>(path.Corners().size()) > *_maxCorners)
        return false;
    if (_maxDist && NavigationHelper::GetTotalDist(path) > *_maxDist)
        return false;
    return true;
}

bool Journey::CanDoJourney() const {
    auto path = Engine::New<Engine::NavMeshPath>();
    return CanDoJourney(*path);
}

bool Journey::IsAtDestination() const {
    if (!AgentUsable())
        return false;
    if (_closeEnough && _closeEnough())
        return true;
    // Nothing positive is smaller than denorm_min, so without a CloseEnough test that says yes the
    // remaining distance has to reach zero.
    return _agent.Get()->RemainingDistance() < std::numeric_limits<float>::denorm_min();
}

float Journey::AnimSpeed() const {
    auto* anim = _anim.Get();
    if (!anim || !anim->Owner().ActiveInHierarchy() ||
        !anim->HasParameter(ActorAnimations::Parameters::WalkSpeed))
        return 0.0f;
    return anim->GetFloat(ActorAnimations::Parameters::WalkSpeed);
}

float Journey::RemainingDistance() const {
    auto* agent = _agent.Get();
    return agent ? agent->RemainingDistance() : 0.0f;
}

Routine Journey::Walk() {
    if (_waitAFrame)
        co_yield nullptr;
    auto owner = _owner.Lock();
    if (!owner)
        co_return;
    if (auto* controller = owner->GetActorController())
        co_yield controller->WaitForDefaultAnimation();
    if (auto* agent = _agent.Get(); agent && !agent->Enabled())
        agent->SetEnabled(true);
    co_yield nullptr;
    auto path = Engine::New<Engine::NavMeshPath>();
    if (CanDoJourney(*path)) {
        PathFound.Raise(*this);
        // Fetched only after the PathFound handlers have run, because a handler may have ended the
        // journey and CleanUp empties this pointer.
        auto* agent = _agent.Get();
        if (!agent || !agent->SetPath(*path)) {
            JourneyStuck.Raise(*this);
            co_return;
        }
        if (!agent->IsOnNavMesh())
            co_return;
        agent->SetIsStopped(false);
        // The checks start once the agent has its path; started earlier, the lost-path timer could
        // take the time before SetPath for a loss.
        StartChecks();
        CurrentState = JourneyState::Moving;
        while (!IsAtDestination())
            co_yield nullptr;
        CurrentState = JourneyState::Stopped;
        JourneySucceeded.Raise(*this);
        Delete();
        co_return;
    }
    if (AgentUsable() && _agent.Get()->IsOnNavMesh()) {
        _agent.Get()->SetIsStopped(true);
        _agent.Get()->ResetPath();
    }
    // Failure is reported only when the walking animation has run down. AnimSpeed gives 0 without
    // a usable animator, so the wait cannot hang on a missing one.
    while (AnimSpeed() > 0)
        co_yield nullptr;
    JourneyFailed.Raise(*this, JourneyFailReason::CannotFindPath);
    Delete();
}

void Journey::StartChecks() {
    _stuckPosition = _owner->Position();
    auto stuck = NewTimer(1000, true);
    stuck->Elapsed.Add(this, [this] {
        auto* agent = _agent.Get();
        auto owner = _owner.Lock();
        if (!agent || !owner)
            return;
        // At an agent speed of 4 the actor must get 1 unit away from the remembered spot. The spot
        // moves only when that succeeds, so slow progress adds up: 0.6 raises JourneyStuck,
        // another 0.6 the same way makes 1.2 and passes. Being stuck does not end the journey.
        if (glm::distance(owner->Position(), _stuckPosition) >= 0.25f * agent->Speed())
            _stuckPosition = owner->Position();
        else
            JourneyStuck.Raise(*this);
    });
    auto lost = NewTimer(16, true);
    lost->Tick.Add(this, [this] {
        auto* agent = _agent.Get();
        auto owner = _owner.Lock();
        if (!agent || !owner || IsDeleted())
            return;
        glm::vec3 at = owner->LocalPosition();
        // Only the ground plane counts, so a difference in height alone is never taken for a lost
        // path.
        glm::vec2 gap(Destination.x - at.x, Destination.z - at.z);
        if (!agent->HasPath() && !agent->PathPending() && glm::length(gap) > 1.0f) {
            JourneyFailed.Raise(*this, JourneyFailReason::LostPath);
            Delete();
        }
    });
}

void Journey::CleanUp(Tech::Flow::Transient&) {
    auto owner = _owner.Lock();
    // Halting the agent has to come before the pointers are reset below. It is left moving when
    // the deletion asked for that, or when the owner is gone or inactive.
    if (owner && owner->IsActive() && _deleteStopsWalking && AgentUsable() && _agent.Get()->IsOnNavMesh()) {
        _agent.Get()->SetIsStopped(true);
        _agent.Get()->ResetPath();
    }
    JourneySucceeded.Clear();
    JourneyFailed.Clear();
    JourneyStuck.Clear();
    PathFound.Clear();
    _agent.Reset();
    _closeEnough = nullptr;
    _owner.Reset();
}

void Journey::Suspend() {
    Service::Suspend();
    if (auto* agent = _agent.Get(); agent && agent->HasPath()) {
        agent->SetIsStopped(true);
        agent->SetAcceleration(std::numeric_limits<float>::max());
    }
}

void Journey::Resume() {
    Service::Resume();
    if (auto* agent = _agent.Get(); agent && agent->HasPath()) {
        // Puts back the value read in the constructor, replacing the huge one Suspend set, before
        // the agent is released to move.
        agent->SetAcceleration(_originalAcceleration);
        agent->SetIsStopped(false);
    }
}

} // namespace Client::Physicals
