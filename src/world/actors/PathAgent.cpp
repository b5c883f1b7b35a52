/*
 * Walks an object over the navigation mesh as a chain of coroutine states, and eases its walking
 * animation alongside. A walk passes from WaitForNavmeshRebake to FindAPath to TravelPath, which
 * goes back to FindAPath when progress stalls. StartState keeps one state current in _stateCoro,
 * and Stop ends the walk, settles the pending future and brakes both agent and animator. A state
 * returns right after calling StartState or Stop, because those calls delete the current
 * coroutine.
 */
#include "world/actors/PathAgent.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Client::Physicals {

using Tech::Flow::Routine;

namespace {
const char* const WalkSpeed = "WalkSpeed";
}

// ---- The agent ----

PathAgent::PathAgent(Engine::NavMeshAgent& agent, Engine::Animator& animator)
    : Transient("transient"), _accelerationValue(agent.Acceleration()), _agent(&agent),
      _animator(SetDependant(Engine::New<PathAnimator>(animator, agent))) {
    agent.SetAvoidanceType(Engine::ObstacleAvoidanceType::Low);
}

PathAgent::~PathAgent() = default;

bool PathAgent::IsStatic() const { return _obstacle.Get() != nullptr; }

// The counter tells whether a nested call overtook this one. With no obstacle to clear,
// WaitForNavmeshRebake starts FindAPath in its first step: the outer call holds 1, the counter has
// moved on, and so the outer call must not overwrite _stateCoro with its own finished state.
void PathAgent::StartState(Routine (PathAgent::*state)(), bool nextFrame) {
    if (_stateCoro && !_stateCoro->IsDeleted())
        _stateCoro->Delete();
    _stateCoro = nullptr;
    // A state that starts the next one in its first step has already made that one current.
    unsigned started = ++_statesStarted;
    auto coroutine =
        nextFrame ? NewCoroutine(&PathAgent::NextFrameThen, this, state) : NewCoroutine(state, this);
    // A coroutine that already ended in its first step is not kept either, so IsStopped stays true
    // for it.
    if (_statesStarted == started && !coroutine->IsDeleted())
        _stateCoro = coroutine;
}

Routine PathAgent::NextFrameThen(Routine (PathAgent::*state)()) {
    co_yield nullptr;
    // The state replaces this one as the agent's running state.
    StartState(state, false);
}

// The earlier walk's future, if one is pending, receives NewJourney before the new walk begins. An
// obstacle left from parking stays until WaitForNavmeshRebake removes it.
void PathAgent::MoveTo(glm::vec3 worldDestination) {
    Stop(StopReason::NewJourney, false);
    Begin(worldDestination);
}

void PathAgent::Begin(glm::vec3 worldDestination) {
    _worldDestination = worldDestination;
    _pathAttempts = 0;
    StartState(&PathAgent::WaitForNavmeshRebake, false);
}

Engine::Ref<Tech::Flow::Future<PathAgent::StopReason>> PathAgent::MoveToFuture(glm::vec3 worldDestination) {
    Stop(StopReason::NewJourney, false);
    // The future exists before the walk starts, so a walk that ends at once still reports why.
    auto journey = SetDependant(Engine::New<Tech::Flow::Future<StopReason>>());
    _currentJourney = journey;
    Engine::Weak<PathAgent> self(this);
    Engine::Weak<Tech::Flow::Future<StopReason>> weak(journey.Get());
    // Given up by whoever waited for it: a walk nobody waits for is stopped.
    journey->Deleted.Add([self, weak](Tech::Flow::Transient& ended) {
        auto* agent = self.Get();
        auto& future = static_cast<Tech::Flow::Future<StopReason>&>(ended);
        // A future that already has its value, or that a newer walk has replaced, must not stop
        // whatever the agent is doing now.
        if (!agent || agent->IsDeleted() || future.Available() || agent->_currentJourney.Get() != &future)
            return;
        // Cleared before Stop, so that Stop finds no journey and sets no value on the deleted
        // future.
        agent->_currentJourney = nullptr;
        agent->Stop(StopReason::Stopped, false);
    });
    Begin(worldDestination);
    return journey;
}

void PathAgent::Stop(StopReason reason, bool setAsStatic) {
    if (_stateCoro && !_stateCoro->IsDeleted())
        _stateCoro->Delete();
    _stateCoro = nullptr;
    // The local reference keeps the future alive while the member is cleared first; code that
    // reacts to the value can then start a new walk without its journey being wiped here.
    if (auto journey = _currentJourney; journey && !journey->IsDeleted()) {
        _currentJourney = nullptr;
        journey->SetValue(reason);
    }
    auto* agent = _agent.Get();
    // The agent is switched off before the obstacle appears on the same object, as the carved hole
    // lies right where the agent stands. An object already parked gets no second obstacle.
    if (setAsStatic && agent && !IsStatic()) {
        agent->SetEnabled(false);
        _obstacle = Engine::Weak<Engine::NavMeshObstacle>(&CreateObstacle(*agent));
    }
    Decelerate();
}

Engine::NavMeshObstacle& PathAgent::CreateObstacle(Engine::NavMeshAgent& agent) {
    auto& obstacle = agent.Owner().AddComponent<Engine::NavMeshObstacle>();
    obstacle.SetShape(Engine::NavMeshObstacleShape::Capsule);
    obstacle.SetRadius(agent.Radius());
    obstacle.SetHeight(agent.Height());
    // Raises the capsule by half its height so that it stands on the object's origin: a height of
    // 2 puts the centre at 1 and the base at 0.
    obstacle.SetCenter({0, agent.Height() * 0.5f, 0});
    obstacle.SetCarving(true);
    return obstacle;
}

glm::vec3 PathAgent::GetNavMeshPosition(glm::vec3 worldDestination) {
    Engine::NavMeshHit hit;
    // The mask -1 has every bit set, so ground of all areas counts.
    if (Engine::NavMesh::SamplePosition(worldDestination, hit, 1000.0f, -1))
        return hit.Position;
    return worldDestination;
}

bool PathAgent::AtDestination() const {
    auto* agent = _agent.Get();
    return agent && agent->IsOnNavMesh() && agent->RemainingDistance() <= StuckCheckDistance;
}

bool PathAgent::HasBeenDisabled() const {
    auto* agent = _agent.Get();
    if (!agent || agent->Owner().IsDestroyed() || !agent->Owner().ActiveInHierarchy())
        return true;
    // A switched-off agent is not reported here, since a parked one is off on purpose;
    // WaitForNavmeshRebake relies on this by asking before it enables the agent again.
    return agent->Enabled() && !agent->IsOnNavMesh();
}

void PathAgent::Accelerate() {
    if (auto* agent = _agent.Get()) {
        // Restores the value read at construction, which Decelerate replaces with its very large
        // one.
        agent->SetAcceleration(_accelerationValue);
        if (agent->IsOnNavMesh())
            agent->SetIsStopped(false);
    }
    _animator->Accelerate();
}

void PathAgent::Decelerate() {
    if (auto* agent = _agent.Get()) {
        agent->SetAcceleration(DecelerationValue);
        if (agent->IsOnNavMesh())
            agent->SetIsStopped(true);
    }
    if (_animator)
        _animator->Decelerate();
}

Routine PathAgent::WaitForNavmeshRebake() {
    if (auto obstacle = _obstacle.Lock()) {
        Engine::SceneObject::Destroy(*obstacle);
        _obstacle.Reset();
        // Enabling the agent before the hole has closed would leave it without ground under it, so
        // the state waits these frames first. An object that was not parked goes straight on.
        for (int frame = 0; frame < RebakeFrames; ++frame)
            co_yield nullptr;
    }
    if (HasBeenDisabled()) {
        Stop(StopReason::SceneNodeOrNavMeshInactive, false);
        co_return;
    }
    _agent.Get()->SetEnabled(true);
    StartState(&PathAgent::FindAPath, false);
}

Routine PathAgent::FindAPath() {
    // This snapped point only serves TravelPath's straight-line measure; the path itself is
    // calculated to the destination as given.
    _navmeshDestination = GetNavMeshPosition(_worldDestination);
    // Only Begin resets the count, so searches after getting stuck share the same two attempts. If
    // the first search succeeds and the walk stalls, one more is left; after a second stall the
    // loop is skipped and the walk ends as Stuck.
    while (_pathAttempts < PathSearchAttempts) {
        ++_pathAttempts;
        if (HasBeenDisabled()) {
            Stop(StopReason::SceneNodeOrNavMeshInactive, false);
            co_return;
        }
        auto* agent = _agent.Get();
        _currentPath = Engine::New<Engine::NavMeshPath>();
        if (agent->CalculatePath(_worldDestination, *_currentPath) && agent->SetPath(*_currentPath)) {
            // Travel begins a frame later, leaving the agent time with its new path before
            // RemainingDistance is first read.
            StartState(&PathAgent::TravelPath, true);
            co_return;
        }
        co_yield PathSearchInterval;
    }
    Stop(StopReason::Stuck, false);
}

Routine PathAgent::TravelPath() {
    Accelerate();
    float timer = StuckCheckInterval;
    auto straight = [this] {
        auto* agent = _agent.Get();
        return agent ? glm::distance(agent->Owner().GetTransform().Position(), _navmeshDestination) : 0.0f;
    };
    float lastRemaining = _agent.Get()->RemainingDistance();
    float lastStraight = straight();
    int stuck = 0;
    while (true) {
        // Arrival is tested first, so it wins over a loss of the agent in the same frame. An agent
        // that has vanished fails this test and ends the walk in the next one, ahead of the direct
        // use of the agent below.
        if (AtDestination()) {
            Stop(StopReason::Arrived, false);
            co_return;
        }
        if (HasBeenDisabled()) {
            Stop(StopReason::SceneNodeOrNavMeshInactive, false);
            co_return;
        }
        timer -= Tech::Flow::Transient::DeltaTimeSeconds();
        if (timer < 0) {
            float remaining = _agent.Get()->RemainingDistance();
            float now = straight();
            float pathGain = lastRemaining - remaining;
            // Progress by either measure is enough. Rounding a wall, the straight distance may
            // grow from 3.0 to 3.1 while the path shrinks from 6.0 to 5.8, which is not stuck. An
            // infinite remaining distance at both checks gives NaN, and then the straight distance
            // decides alone.
            bool isStuck = lastStraight - now < StuckCheckDistance &&
                           (std::isnan(pathGain) || pathGain < StuckCheckDistance);
            if (isStuck && ++stuck >= StuckChecksBeforeRepath) {
                // Brakes without calling Stop, so the journey's future stays pending through the
                // new search.
                Decelerate();
                StartState(&PathAgent::FindAPath, true);
                co_return;
            }
            timer = StuckCheckInterval;
            lastRemaining = remaining;
            lastStraight = now;
        }
        co_yield nullptr;
    }
}

// ---- The animator ----

PathAnimator::PathAnimator(Engine::Animator& anim, Engine::NavMeshAgent& agent)
    : Service("service"), _anim(&anim), _agent(&agent) {
    // The handler holds itself weakly, so the tick does not keep the animator alive.
    Engine::Weak<PathAnimator> self(this);
    Tick.Add(this, [self] {
        if (auto* animator = self.Get(); animator && !animator->IsDeleted())
            animator->Ease(Tech::Flow::Transient::DeltaTimeSeconds());
    });
}

float PathAnimator::AnimSpeed() const {
    auto* anim = _anim.Get();
    return anim ? anim->GetFloat(WalkSpeed) : 0.0f;
}

void PathAnimator::SetAnimSpeed(float speed) {
    if (auto* anim = _anim.Get())
        anim->SetFloat(WalkSpeed, speed);
}

// Moves the value a fraction of the way to its target. With steps of 0.02 s the rate is 5 × 0.02 =
// 0.1, so a start from 0 gives 0.1, then 0.19, and passes 0.8 on the 16th step.
void PathAnimator::Ease(float seconds) {
    auto* anim = _anim.Get();
    auto* agent = _agent.Get();
    if (!anim || !agent || !anim->Owner().ActiveInHierarchy() || !agent->IsOnNavMesh()) {
        _currentAnimSpeed = 0;
        return;
    }
    _lastDist = agent->RemainingDistance();
    float target = 0;
    // The first step aims at full speed whatever the velocity, as the agent has barely moved yet.
    // Afterwards the target is the share of top speed reached, such as 1.5 / 3 = 0.5, and 0 within
    // the last 0.05 units. The test on Speed prevents a division by zero.
    if (_firstStepPending)
        target = 1;
    else if (_running && _lastDist > DecelDistance && agent->Speed() > 0)
        target = glm::length(agent->Velocity()) / agent->Speed();
    float rate = (target >= _currentAnimSpeed ? AccelLerp : DecelLerp) * seconds;
    // Capping the rate at 1 makes a long frame land on the target instead of overshooting it: 0.5
    // s would give a rate of 2.5.
    _currentAnimSpeed =
        std::clamp(_currentAnimSpeed + (target - _currentAnimSpeed) * std::min(1.0f, rate), 0.0f, 1.0f);
    if (_currentAnimSpeed >= 0.8f)
        _firstStepPending = false;
    SetAnimSpeed(_currentAnimSpeed);
}

} // namespace Client::Physicals
