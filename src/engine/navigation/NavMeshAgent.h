#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/scene/Component.h"

#include <boost/describe/enum.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

class TemplateReader;
struct NavMeshInstance;

/// The quality of steering round other agents; None walks straight through them.
enum class ObstacleAvoidanceType { None, Low, Medium, Good, High };
BOOST_DESCRIBE_ENUM(ObstacleAvoidanceType, None, Low, Medium, Good, High)

/// Walks its object over the walkable ground toward a destination, steering round other
/// agents. The object's transform follows the agent each frame; moving the transform by hand
/// places the agent at the nearest ground point.
///
/// Arrival is exact: with a stopping distance below ArrivalTolerance the agent ends on the
/// destination itself and its remaining distance reads exactly 0, so code that waits for 0
/// does not wait for ever.
class NavMeshAgent : public Cloneable<NavMeshAgent, Component> {
public:
    static constexpr float ArrivalTolerance = 0.05f;

    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);

    float Speed() const noexcept { return _speed; }
    void SetSpeed(float speed);
    /// Metres per second squared.
    float Acceleration() const noexcept { return _acceleration; }
    void SetAcceleration(float acceleration);
    /// Degrees per second of turning toward the walking direction.
    float AngularSpeed() const noexcept { return _angularSpeed; }
    void SetAngularSpeed(float degrees) { _angularSpeed = degrees; }
    float StoppingDistance() const noexcept { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }
    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius);
    float Height() const noexcept { return _height; }
    void SetHeight(float height);
    /// Height of the object's origin above the ground it stands on.
    float BaseOffset() const noexcept { return _baseOffset; }
    void SetBaseOffset(float offset) { _baseOffset = offset; }
    ObstacleAvoidanceType AvoidanceType() const noexcept { return _avoidance; }
    void SetAvoidanceType(ObstacleAvoidanceType type);
    /// 0 (most important) to 99; an agent gives way to agents of a lower number.
    int AvoidancePriority() const noexcept { return _priority; }
    void SetAvoidancePriority(int priority);
    int AreaMask() const noexcept { return _areaMask; }
    void SetAreaMask(int mask);
    /// Whether the agent turns its object toward where it walks.
    bool UpdateRotation() const noexcept { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }
    /// Whether a path made stale by carving is searched again toward the same destination.
    bool AutoRepath() const noexcept { return _autoRepath; }
    void SetAutoRepath(bool repath) { _autoRepath = repath; }

    /// Asks for a path to the point; it is searched during the next steps (PathPending).
    /// False when the agent is not on the ground.
    bool SetDestination(glm::vec3 target);
    glm::vec3 Destination() const noexcept { return _destination; }
    /// A path from the agent's position, at once, with the agent's area mask.
    bool CalculatePath(glm::vec3 target, NavMeshPath& path) const;
    /// Follows a path computed on the mesh the agent stands on; false for an invalid or
    /// stale path, or when the agent is not on the ground.
    bool SetPath(const NavMeshPath& path);
    /// Drops the path; the agent slows to a stop.
    void ResetPath();
    /// Moves the agent to the ground point nearest `position`; drops its path.
    bool Warp(glm::vec3 position);

    bool IsStopped() const noexcept { return _stopped; }
    /// A stopped agent keeps its path and brakes with its acceleration.
    void SetIsStopped(bool stopped);
    bool HasPath() const noexcept { return _hasPath; }
    bool PathPending() const;
    NavMeshPathStatus PathStatus() const noexcept { return _pathStatus; }
    /// The distance left along the path; infinity while the path is pending, 0 on arrival.
    float RemainingDistance() const;
    glm::vec3 Velocity() const;
    /// The next corner the agent walks to; its own position without a path.
    glm::vec3 SteeringTarget() const;
    bool IsOnNavMesh() const noexcept { return _mesh != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Read(TemplateReader& reader) override;

private:
    friend class NavWorld;
    bool Place(glm::vec3 position, float maxDistance);
    void Detach();
    void PushParams();
    bool YieldsToNeighbour() const;
    void BeforeStep();
    void AfterStep(float deltaSeconds);
    float CornerDistance(bool& reachesEnd) const;
    float FarDistance(glm::vec3 lastCorner) const;

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _baseOffset = 0.0f;
    ObstacleAvoidanceType _avoidance = ObstacleAvoidanceType::High;
    int _priority = 50;
    int _areaMask = NavMesh::AllAreas;
    bool _updateRotation = true;
    bool _autoRepath = true;

    bool _stopped = false;
    bool _hasPath = false;
    bool _arrived = false;
    bool _requested = false;
    /// The destination asked for lies off the ground; the path to it can only be partial.
    bool _destinationBeside = false;
    NavMeshPathStatus _pathStatus = NavMeshPathStatus::Invalid;
    glm::vec3 _destination{0.0f};
    glm::vec3 _written{std::numeric_limits<float>::quiet_NaN()};

    /// The mesh and crowd slot, while the agent stands on a mesh.
    NavMeshInstance* _mesh = nullptr;
    int _slot = -1;
    float _arrivedRemaining = 0.0f;
    /// Where the crowd had the agent before this step.
    glm::vec3 _before{0.0f};
    /// How far the agent looked for neighbours and walls in the last step; 0 before the first.
    float _queryRange = 0.0f;
    /// Whether the last step found the agent pressed by a crowd.
    bool _pressed = false;

    /// The whole way left, as last measured along the corridor: each corner with the distance
    /// from it to the end. The crowd looks only a few corners ahead; what lies beyond its last
    /// one is read from here while the corridor and the destination stay the same.
    struct FarCorner {
        glm::vec3 Point;
        float ToEnd;
    };
    struct FarWayKey {
        const void* Mesh = nullptr;
        uint64_t MeshVersion = 0, FirstPolygon = 0, LastPolygon = 0;
        int Polygons = -1;
        glm::vec3 Target{0.0f};
        bool operator==(const FarWayKey&) const = default;
    };
    mutable FarWayKey _farKey;
    mutable std::vector<FarCorner> _farCorners;
};

} // namespace Engine
