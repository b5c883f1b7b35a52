#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/navigation/CrowdSteering.h"
#include "engine/navigation/NavWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <span>

namespace Engine {

namespace {

/// How far from the ground an agent may stand and still be put on it.
constexpr float PlaceDistance = 2.0f;
constexpr float Infinity = std::numeric_limits<float>::infinity();

bool Pending(const dtCrowdAgent& agent) {
    return agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

} // namespace

NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Cloneable(other), _speed(other._speed), _acceleration(other._acceleration),
      _angularSpeed(other._angularSpeed), _stoppingDistance(other._stoppingDistance), _radius(other._radius),
      _height(other._height), _baseOffset(other._baseOffset), _avoidance(other._avoidance),
      _priority(other._priority), _areaMask(other._areaMask), _updateRotation(other._updateRotation),
      _autoRepath(other._autoRepath) {}

void NavMeshAgent::SetSpeed(float speed) { _speed = std::max(0.0f, speed); }
void NavMeshAgent::SetAcceleration(float acceleration) { _acceleration = std::max(0.0f, acceleration); }
void NavMeshAgent::SetRadius(float radius) { _radius = std::max(0.01f, radius); }
void NavMeshAgent::SetHeight(float height) { _height = std::max(0.01f, height); }
void NavMeshAgent::SetAvoidanceType(ObstacleAvoidanceType type) { _avoidance = type; }
void NavMeshAgent::SetAvoidancePriority(int priority) { _priority = std::clamp(priority, 0, 99); }
void NavMeshAgent::SetAreaMask(int mask) { _areaMask = mask; }

void NavMeshAgent::OnEnable() {
    NavWorld::Get().AddAgent(*this);
    Place(GetTransform().Position() - glm::vec3(0, _baseOffset, 0), PlaceDistance);
}

void NavMeshAgent::OnDisable() {
    Detach();
    NavWorld::Get().RemoveAgent(*this);
}

bool NavMeshAgent::Place(glm::vec3 position, float maxDistance) {
    Detach();
    dtQueryFilter filter;
    NavWorld::MakeFilter(_areaMask, filter);
    auto nearest = NavWorld::Get().FindNearest(position, maxDistance, filter);
    if (!nearest.Mesh)
        return false;
    dtCrowdAgentParams params{};
    params.radius = _radius;
    params.height = _height;
    int slot = nearest.Mesh->Crowd->addAgent(&nearest.Point.x, &params);
    if (slot < 0)
        return false;
    _mesh = nearest.Mesh;
    _slot = slot;
    _queryRange = 0.0f;
    _pressed = false;
    PushParams();
    glm::vec3 placed = nearest.Point + glm::vec3(0, _baseOffset, 0);
    GetTransform().SetPosition(placed);
    _written = placed;
    return true;
}

void NavMeshAgent::Detach() {
    if (_mesh)
        _mesh->Crowd->removeAgent(_slot);
    _mesh = nullptr;
    _slot = -1;
    _hasPath = false;
    _requested = false;
    _arrived = false;
}

void NavMeshAgent::PushParams() {
    dtCrowd& crowd = *_mesh->Crowd;
    const dtCrowdAgent* agent = crowd.getAgent(_slot);
    // How far off the nearest neighbours the last step found stand now, in the crowd's order
    // (nearest first); the steering reads no further than the fifth.
    float nearest[std::max(CrowdedNeighbours, PressingNeighbours)];
    const int measured = std::min(agent->nneis, int(std::size(nearest)));
    for (int i = 0; i < measured; ++i) {
        const dtCrowdAgent* other = crowd.getAgent(agent->neis[i].idx);
        nearest[i] = std::hypot(other->npos[0] - agent->npos[0], other->npos[2] - agent->npos[2]);
    }
    const std::span<const float> near(nearest, size_t(measured));
    // Only a walking agent is pressed: one that stands (no walk, arrived or stopped) steers as
    // it did, as in a crowd gathered round a spot.
    const bool pressed = _hasPath && !_arrived && !_stopped && PressedByCrowd(_radius, near, _pressed);
    _pressed = pressed;

    dtCrowdAgentParams params{};
    params.radius = _radius;
    params.height = _height;
    params.maxSpeed = _stopped ? 0.0f : _speed;
    // A stopped agent brakes with its acceleration; an infinite one would break the steering.
    params.maxAcceleration = std::min(_acceleration, 1e6f);
    const float fullRange = _radius * 12.0f;
    _queryRange =
        CrowdedQueryRange(_queryRange > 0.0f ? _queryRange : fullRange, fullRange, _radius, near, pressed);
    params.collisionQueryRange = _queryRange;
    params.pathOptimizationRange = _radius * 30.0f;
    params.separationWeight = 0.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
    // A pressed agent shortens its path in sight every other step, half the pressed agents on
    // each, so that a crowd's steps cost alike: a shortcut is then taken a step later.
    if (!pressed || ((NavWorld::Get().Steps() + uint64_t(_slot)) & 1u) == 0)
        params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    // Priority: an agent steers round its neighbours only while one of them is at least as
    // important (a number no higher); otherwise it keeps its line and they give way.
    params.userData = reinterpret_cast<void*>(intptr_t(_priority));
    if (_avoidance != ObstacleAvoidanceType::None && YieldsToNeighbour()) {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        params.obstacleAvoidanceType =
            static_cast<unsigned char>(CrowdedAvoidancePreset(int(_avoidance) - 1, agent->nneis, pressed));
    }
    // One filter slot of the crowd per distinct area mask; slot 0 serves every area.
    auto flags = static_cast<unsigned short>(uint32_t(_areaMask) & 0xffffu);
    int slot = 0;
    if (flags != 0xffff) {
        for (int i = 1; i < DT_CROWD_MAX_QUERY_FILTER_TYPE && slot == 0; ++i)
            if (crowd.getFilter(i)->getIncludeFlags() == flags)
                slot = i;
        for (int i = 1; i < DT_CROWD_MAX_QUERY_FILTER_TYPE && slot == 0; ++i)
            if (crowd.getFilter(i)->getIncludeFlags() == 0xffff)
                slot = i;
    }
    NavWorld::MakeFilter(slot == 0 ? NavMesh::AllAreas : _areaMask, *crowd.getEditableFilter(slot));
    params.queryFilterType = static_cast<unsigned char>(slot);
    crowd.updateAgentParameters(_slot, &params);
}

bool NavMeshAgent::YieldsToNeighbour() const {
    const dtCrowdAgent* agent = _mesh->Crowd->getAgent(_slot);
    if (agent->nneis == 0)
        return true;
    for (int i = 0; i < agent->nneis; ++i) {
        const dtCrowdAgent* other = _mesh->Crowd->getAgent(agent->neis[i].idx);
        if (int(reinterpret_cast<intptr_t>(other->params.userData)) <= _priority)
            return true;
    }
    return false;
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    if (!_mesh)
        return false;
    dtQueryFilter filter;
    NavWorld::MakeFilter(_areaMask, filter);
    auto end = NavWorld::Get().FindNearest(target, Infinity, filter, _mesh);
    if (!end.Mesh)
        return false;
    _destination = end.Point;
    _destinationBeside = NavWorld::Beside(end.Point, target, *_mesh->Data);
    _requested = true;
    _arrived = false;
    return _mesh->Crowd->requestMoveTarget(_slot, end.Polygon, &end.Point.x);
}

bool NavMeshAgent::CalculatePath(glm::vec3 target, NavMeshPath& path) const {
    path.ClearCorners();
    if (!_mesh)
        return false;
    const dtCrowdAgent* agent = _mesh->Crowd->getAgent(_slot);
    dtQueryFilter filter;
    NavWorld::MakeFilter(_areaMask, filter);
    dtPolyRef start = agent->corridor.getFirstPoly();
    if (!start || !_mesh->Data->Mesh()->isValidPolyRef(start))
        return false;
    return NavWorld::Get().FindPath(*_mesh, start, ToVec(agent->npos), target, filter, path);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (!_mesh || path._status == NavMeshPathStatus::Invalid || path._polygons.empty() ||
        path._mesh.Get() != _mesh->Data.Get() || path._meshVersion != _mesh->Data->Version())
        return false;
    dtCrowdAgent* agent = _mesh->Crowd->getEditableAgent(_slot);
    // The path must begin where the agent stands; it may have moved on along it since.
    auto from = std::find(path._polygons.begin(), path._polygons.end(), agent->corridor.getFirstPoly());
    if (from == path._polygons.end())
        return false;
    std::vector<dtPolyRef> polygons(from, path._polygons.end());
    glm::vec3 end = path._corners.back();
    agent->corridor.setCorridor(&end.x, polygons.data(), int(polygons.size()));
    agent->targetRef = polygons.back();
    dtVcopy(agent->targetPos, &end.x);
    agent->targetState = DT_CROWDAGENT_TARGET_VALID;
    agent->targetReplan = false;
    agent->targetReplanTime = 0;
    agent->targetPathqRef = DT_PATHQ_INVALID;
    agent->partial = path._status == NavMeshPathStatus::Partial;
    // The corners of the last walk would still say "at the end" until the crowd's next step.
    agent->ncorners = 0;
    _destination = end;
    _pathStatus = path._status;
    _hasPath = true;
    _requested = false;
    _arrived = false;
    return true;
}

void NavMeshAgent::ResetPath() {
    if (_mesh)
        _mesh->Crowd->resetMoveTarget(_slot);
    _hasPath = false;
    _requested = false;
    _arrived = false;
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    _hasPath = false;
    _requested = false;
    return Place(position, PlaceDistance);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    _stopped = stopped;
    if (_mesh)
        PushParams();
}

bool NavMeshAgent::PathPending() const { return _mesh && _requested; }

float NavMeshAgent::CornerDistance(bool& reachesEnd) const {
    const dtCrowdAgent* agent = _mesh->Crowd->getAgent(_slot);
    reachesEnd = false;
    glm::vec3 at = ToVec(agent->npos);
    float sum = 0;
    for (int i = 0; i < agent->ncorners; ++i) {
        glm::vec3 corner = ToVec(&agent->cornerVerts[i * 3]);
        sum += glm::length(corner - at);
        at = corner;
        if (agent->cornerFlags[i] & DT_STRAIGHTPATH_END)
            reachesEnd = true;
    }
    if (agent->ncorners == 0) {
        sum = glm::length(ToVec(agent->targetPos) - ToVec(agent->npos));
        reachesEnd = true;
    }
    return sum;
}

glm::vec3 NavMeshAgent::SteeringTarget() const {
    if (!_mesh || !_hasPath)
        return Owner().GetTransform().Position();
    const dtCrowdAgent* agent = _mesh->Crowd->getAgent(_slot);
    if (agent->ncorners == 0)
        return ToVec(agent->targetPos);
    return ToVec(&agent->cornerVerts[0]);
}

float NavMeshAgent::RemainingDistance() const {
    if (!_mesh)
        return Infinity;
    if (_arrived)
        return _arrivedRemaining;
    if (_requested)
        return Infinity;
    if (!_hasPath)
        return 0.0f;
    bool reachesEnd = false;
    float near = CornerDistance(reachesEnd);
    if (reachesEnd)
        return near;
    const dtCrowdAgent* agent = _mesh->Crowd->getAgent(_slot);
    return near + FarDistance(ToVec(&agent->cornerVerts[(agent->ncorners - 1) * 3]));
}

float NavMeshAgent::FarDistance(glm::vec3 lastCorner) const {
    // The crowd looks only a few corners ahead; the rest is measured along the corridor, once
    // for each corridor and destination: the way beyond a corner depends only on the corner
    // and the corridor after it. Measured each frame, this was most of the cost of a walker
    // asking every frame how far it has left.
    const dtCrowdAgent* agent = _mesh->Crowd->getAgent(_slot);
    const dtPathCorridor& corridor = agent->corridor;
    FarWayKey key{_mesh,
                  _mesh->Data->Version(),
                  corridor.getFirstPoly(),
                  corridor.getLastPoly(),
                  corridor.getPathCount(),
                  ToVec(agent->targetPos)};
    auto beyond = [&]() -> const FarCorner* {
        for (const auto& corner : _farCorners)
            if (corner.Point == lastCorner)
                return &corner;
        return nullptr;
    };
    if (key == _farKey)
        if (const FarCorner* corner = beyond())
            return corner->ToEnd;
    float corners[256 * 3];
    int count = 0;
    _mesh->Query->findStraightPath(agent->npos, agent->targetPos, corridor.getPath(), corridor.getPathCount(),
                                   corners, nullptr, nullptr, &count, 256);
    _farKey = key;
    _farCorners.resize(size_t(count));
    float toEnd = 0;
    for (int i = count - 1; i >= 0; --i) {
        _farCorners[size_t(i)] = {ToVec(&corners[i * 3]), toEnd};
        if (i > 0)
            toEnd += glm::length(_farCorners[size_t(i)].Point - ToVec(&corners[(i - 1) * 3]));
    }
    if (const FarCorner* corner = beyond())
        return corner->ToEnd;
    // The crowd's corners are not those of the whole way (it drops one it stands on): the
    // whole way from where the agent stands, less what the crowd's corners measured.
    bool reachesEnd = false;
    float near = CornerDistance(reachesEnd);
    float whole = count > 0 ? toEnd + glm::length(_farCorners.front().Point - ToVec(agent->npos)) : 0.0f;
    return whole - near;
}

glm::vec3 NavMeshAgent::Velocity() const {
    if (!_mesh)
        return glm::vec3(0.0f);
    return ToVec(_mesh->Crowd->getAgent(_slot)->vel);
}

void NavMeshAgent::BeforeStep() {
    glm::vec3 feet = GetTransform().Position() - glm::vec3(0, _baseOffset, 0);
    if (!_mesh) {
        if (!NavWorld::Get().Meshes().empty())
            Place(feet, PlaceDistance);
        return;
    }
    // Moved by hand since the last step: stand where it was put and walk on from there.
    if (glm::length(GetTransform().Position() - _written) > 1e-4f) {
        bool walking = _hasPath && !_arrived;
        glm::vec3 destination = _destination;
        if (Place(feet, PlaceDistance) && walking)
            SetDestination(destination);
        return;
    }
    PushParams();
    _before = ToVec(_mesh->Crowd->getAgent(_slot)->npos);
}

void NavMeshAgent::AfterStep(float deltaSeconds) {
    if (!_mesh)
        return;
    dtCrowdAgent* agent = _mesh->Crowd->getEditableAgent(_slot);
    if (agent->state == DT_CROWDAGENT_STATE_INVALID) {
        Detach();
        return;
    }
    if (_requested && !Pending(*agent)) {
        _requested = false;
        _hasPath = agent->targetState == DT_CROWDAGENT_TARGET_VALID;
        _pathStatus = !_hasPath                              ? NavMeshPathStatus::Invalid
                      : agent->partial || _destinationBeside ? NavMeshPathStatus::Partial
                                                             : NavMeshPathStatus::Complete;
    }
    if (!_autoRepath && agent->targetReplan && _hasPath && !_requested) {
        // The ground changed under the path (an obstacle began or stopped carving): the agent
        // does not look for another way by itself, but it walks on to the end it was given, as
        // far as the changed ground lets it, instead of standing where the change found it.
        const glm::vec3 end = _destination;
        if (!SetDestination(end)) {
            ResetPath();
            _pathStatus = NavMeshPathStatus::Invalid;
        }
    }
    if (_hasPath && !_arrived && agent->targetState == DT_CROWDAGENT_TARGET_VALID) {
        bool reachesEnd = false;
        float left = CornerDistance(reachesEnd);
        // Near the end the crowd slows down in proportion to the distance left, and walls or
        // neighbours can hold an agent short of the point: an agent that has all but stopped
        // within its radius of the end has arrived.
        float moved = glm::length(ToVec(agent->npos) - _before);
        bool stalled = left <= _radius && moved < 0.05f * _speed * deltaSeconds && !_stopped;
        if (reachesEnd && (left <= std::max(_stoppingDistance, ArrivalTolerance) || stalled)) {
            _arrived = true;
            _arrivedRemaining = 0.0f;
            if (_stoppingDistance < ArrivalTolerance) {
                // Ends exactly on the destination, so that the remaining distance is 0.
                dtVcopy(agent->npos, agent->targetPos);
                agent->corridor.reset(agent->targetRef, agent->targetPos);
                dtVset(agent->vel, 0, 0, 0);
                dtVset(agent->nvel, 0, 0, 0);
            } else {
                _arrivedRemaining = left;
            }
            _mesh->Crowd->resetMoveTarget(_slot);
        } else if (reachesEnd && left <= _stoppingDistance) {
            _mesh->Crowd->resetMoveTarget(_slot);
        }
    }
    glm::vec3 position = ToVec(agent->npos) + glm::vec3(0, _baseOffset, 0);
    Transform& transform = GetTransform();
    transform.SetPosition(position);
    _written = transform.Position();
    glm::vec3 velocity = ToVec(agent->vel);
    if (_updateRotation && velocity.x * velocity.x + velocity.z * velocity.z > 1e-4f && deltaSeconds > 0) {
        glm::vec3 forward = transform.Forward();
        float current = std::atan2(forward.x, forward.z);
        float wanted = std::atan2(velocity.x, velocity.z);
        float turn = std::remainder(wanted - current, 2.0f * float(M_PI));
        float limit = glm::radians(_angularSpeed) * deltaSeconds;
        float yaw = current + std::clamp(turn, -limit, limit);
        transform.SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    }
}

void NavMeshAgent::Read(TemplateReader& reader) {
    const auto& json = reader.Json();
    auto number = [&json](const char* key, float& into) {
        if (json.contains(key))
            into = json[key].get<float>();
    };
    number("speed", _speed);
    number("acceleration", _acceleration);
    number("angularSpeed", _angularSpeed);
    number("stoppingDistance", _stoppingDistance);
    number("radius", _radius);
    number("height", _height);
    number("baseOffset", _baseOffset);
    if (json.contains("avoidancePriority"))
        SetAvoidancePriority(json["avoidancePriority"].get<int>());
    if (json.contains("avoidance"))
        _avoidance = ParseEnum<ObstacleAvoidanceType>(json["avoidance"].get<std::string>());
    if (json.contains("areaMask"))
        _areaMask = json["areaMask"].get<int>();
    if (json.contains("updateRotation"))
        _updateRotation = json["updateRotation"].get<bool>();
    if (json.contains("autoRepath"))
        _autoRepath = json["autoRepath"].get<bool>();
}

} // namespace Engine
