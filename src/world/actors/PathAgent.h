#pragma once

#include "framework/flow/Flow.h"

#include "engine/core/Ref.h"

#include <boost/describe/enum.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class Animator;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshPath;
} // namespace Engine

namespace Client::Physicals {

class PathAnimator;

/// Walks any object with a navigation agent and an animator to a destination: waits for the
/// ground to close up after it stood as an obstacle, searches a path (twice at most), travels it
/// with a check that it is not stuck, and tells through a future how the walk ended. It can be
/// parked as an obstacle that the others walk round.
class PathAgent : public Tech::Flow::Transient {
public:
    enum class StopReason {
        Stopped = 0,
        Arrived = 1,
        Stuck = 2,
        NewJourney = 3,
        SceneNodeOrNavMeshInactive = 4
    };
    BOOST_DESCRIBE_NESTED_ENUM(StopReason, Stopped, Arrived, Stuck, NewJourney, SceneNodeOrNavMeshInactive)

    static constexpr int PathSearchAttempts = 2;
    static constexpr float PathSearchInterval = 0.1f;
    /// An acceleration that stops the agent within a frame.
    static constexpr float DecelerationValue = 10000.0f;
    static constexpr float StuckCheckDistance = 0.01f;
    static constexpr float StuckCheckInterval = 0.1f;
    /// Stuck checks of a travel, consecutive or not, before the path is searched again.
    static constexpr int StuckChecksBeforeRepath = 4;
    /// Frames that the ground needs to close a hole once an obstacle is taken away.
    static constexpr int RebakeFrames = 3;

    PathAgent(Engine::NavMeshAgent& agent, Engine::Animator& animator);
    ~PathAgent() override;

    /// Kept for callers; the walk uses the agent's own speed.
    float Speed = 0;

    bool IsStatic() const;
    bool IsStopped() const { return !_stateCoro || _stateCoro->IsDeleted(); }
    void MoveTo(glm::vec3 worldDestination);
    /// `MoveTo`, and a future of how the walk ends; deleting it early stops the walk.
    Engine::Ref<Tech::Flow::Future<StopReason>> MoveToFuture(glm::vec3 worldDestination);
    void Stop(StopReason reason, bool setAsStatic);
    PathAnimator* Animator() const { return _animator.Get(); }
    glm::vec3 NavmeshDestination() const { return _navmeshDestination; }
    int PathAttempts() const noexcept { return _pathAttempts; }

    static Engine::NavMeshObstacle& CreateObstacle(Engine::NavMeshAgent& agent);
    /// The nearest point of the walkable ground within 1000 units, or the point itself.
    static glm::vec3 GetNavMeshPosition(glm::vec3 worldDestination);
    bool AtDestination() const;
    bool HasBeenDisabled() const;

private:
    void Accelerate();
    void Decelerate();
    void Begin(glm::vec3 worldDestination);
    void StartState(Tech::Flow::Routine (PathAgent::*state)(), bool nextFrame);
    Tech::Flow::Routine WaitForNavmeshRebake();
    Tech::Flow::Routine FindAPath();
    Tech::Flow::Routine TravelPath();
    Tech::Flow::Routine NextFrameThen(Tech::Flow::Routine (PathAgent::*state)());

    float _accelerationValue = 8;
    Engine::Weak<Engine::NavMeshAgent> _agent;
    Engine::Ref<PathAnimator> _animator;
    Engine::Ref<Tech::Flow::Transient> _stateCoro;
    glm::vec3 _worldDestination{0.0f}, _navmeshDestination{0.0f};
    Engine::Ref<Engine::NavMeshPath> _currentPath;
    Engine::Ref<Tech::Flow::Future<StopReason>> _currentJourney;
    Engine::Weak<Engine::NavMeshObstacle> _obstacle;
    int _pathAttempts = 0;
    unsigned _statesStarted = 0;
};

/// Eases the animator's "WalkSpeed" from the agent's velocity: a journey starts at full walking
/// speed until it reaches 0.8, then follows how fast the agent really goes.
class PathAnimator : public Tech::Flow::Service {
public:
    static constexpr float AccelLerp = 5.0f;
    static constexpr float DecelLerp = 5.0f;
    static constexpr float DecelDistance = 0.05f;

    PathAnimator(Engine::Animator& anim, Engine::NavMeshAgent& agent);

    void Accelerate() {
        _firstStepPending = true;
        _running = true;
    }
    void Decelerate() { _running = false; }
    float AnimSpeed() const;
    void SetAnimSpeed(float speed);
    float CurrentAnimSpeed() const noexcept { return _currentAnimSpeed; }
    bool FirstStepPending() const noexcept { return _firstStepPending; }
    /// One step of the easing, over `seconds`.
    void Ease(float seconds);

private:
    Engine::Weak<Engine::Animator> _anim;
    Engine::Weak<Engine::NavMeshAgent> _agent;
    bool _firstStepPending = false;
    bool _running = false;
    float _lastDist = 0;
    float _currentAnimSpeed = 0;
};

} // namespace Client::Physicals
