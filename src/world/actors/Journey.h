#pragma once

#include "world/actors/JourneySpeed.h"

#include "framework/flow/Service.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>

namespace Engine {
class Animator;
class NavMeshAgent;
class NavMeshPath;
} // namespace Engine

namespace Tech::Flow {
class Routine;
}

namespace Client::Physicals {

class Actor;

/// One walk of one actor over the ground, from the request to arrival or failure. It is
/// deleted when it ends, so callers wait on it; no event is raised before the creating call
/// returns, and none after it has ended.
class Journey : public Tech::Flow::Service {
public:
    enum class JourneyState { NotStarted = 0, Moving = 1, Stopped = 2 };
    enum class JourneyFailReason { CannotFindPath = 0, LostPath = 1 };

    /// Below this straight distance a Best walk walks instead of running.
    static constexpr float WalkMaxDist = 1.35f;

    struct Options {
        bool AllowPartialPath = false;
        JourneySpeed Speed = JourneySpeed::Default;
        std::optional<int> MaxCorners;
        std::optional<float> MaxDistance;
        std::function<void(Journey&)> OnPathFound;
        std::function<bool()> CloseEnough;
        bool WaitAFrame = false;
    };

    Journey(Actor& owner, Engine::NavMeshAgent& agent, Engine::Animator* animator, glm::vec3 destination,
            float maxAgentSpeed, Options options);

    Engine::Event<Journey&> JourneySucceeded;
    Engine::Event<Journey&, JourneyFailReason> JourneyFailed;
    Engine::Event<Journey&> JourneyStuck;
    Engine::Event<Journey&> PathFound;

    JourneyState CurrentState = JourneyState::NotStarted;
    glm::vec3 Destination{0.0f};

    /// Best becomes Walk for a hop shorter than WalkMaxDist and Run otherwise.
    static JourneySpeed AdjustJourneySpeed(JourneySpeed preferred, glm::vec3 origin, glm::vec3 destination);

    JourneySpeed MoveType() const noexcept { return _moveType; }
    /// Run and Sprint go at the full value, Walk at half of it.
    void SetMaxAgentSpeed(float speed);
    float MaxAgentSpeed() const;
    /// Ends the walk; without stopping the agent when a following walk takes over its motion.
    void Delete(bool stopWalking);
    using Transient::Delete;
    /// Whether a path to the destination passes every limit of the walk; the path is filled in.
    bool CanDoJourney(Engine::NavMeshPath& path) const;
    bool CanDoJourney() const;
    bool IsAtDestination() const;
    float AnimSpeed() const;
    float RemainingDistance() const;

    void Suspend() override;
    void Resume() override;
    using Service::Suspend;

protected:
    void OnConstructed() override;

private:
    Tech::Flow::Routine Walk();
    void StartChecks();
    void CleanUp(Tech::Flow::Transient&);
    bool AgentUsable() const;

    bool _allowPartialPath;
    Engine::Weak<Engine::Animator> _anim;
    JourneySpeed _moveType;
    float _originalAcceleration = 0;
    Engine::Weak<Engine::NavMeshAgent> _agent;
    std::function<bool()> _closeEnough;
    bool _deleteStopsWalking = true;
    std::optional<int> _maxCorners;
    std::optional<float> _maxDist;
    Engine::Weak<Actor> _owner;
    bool _waitAFrame;
    float _maxAgentSpeed;
    glm::vec3 _stuckPosition{0.0f};
};

} // namespace Client::Physicals
