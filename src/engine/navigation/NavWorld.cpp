#include "engine/navigation/NavWorld.h"

#include "engine/core/Errors.h"
#include "engine/navigation/CrowdSteering.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

constexpr int MaxPathPolygons = 512;
constexpr int MaxCorners = 256;

/// How an agent samples velocities: divs x rings of them and the centre in each of depth rounds,
/// each round about the best of the one before.
struct AvoidancePreset {
    unsigned char divs, rings, depth;
};

/// Steering quality presets, from cheap to thorough, and last the pressed agent's (three
/// directions in two rings and the centre).
constexpr AvoidancePreset AvoidancePresets[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}, {3, 2, 1}};
static_assert(PressedAvoidancePreset == int(std::size(AvoidancePresets)) - 1);
static_assert(std::size(AvoidancePresets) <= DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS);

/// The presets an agent may ask for; the last is the pressed agent's.
constexpr int AskedPresets = PressedAvoidancePreset;

/// Neighbours an agent steers round at the quality it asked for.
constexpr int FullQualityNeighbours = 2;

/// The largest agent radius each crowd is set up for (the game's are about 0.3 m). The crowd
/// sorts its agents into a grid of cells three times this size and takes in at most 32 of the
/// agents of the cells a search touches, in the grid's order: with cells much larger than a
/// search, a dense crowd filled those 32 with agents from the far corners of the cells and
/// its agents walked through the near ones. A lost agent or destination is looked for within
/// twice this size.
constexpr float CrowdAgentRadius = 1.0f;

void SetAvoidancePresets(dtCrowd& crowd) {
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    params.velBias = 0.5f;
    for (int i = 0; i < int(std::size(AvoidancePresets)); ++i) {
        params.adaptiveDivs = AvoidancePresets[i].divs;
        params.adaptiveRings = AvoidancePresets[i].rings;
        params.adaptiveDepth = AvoidancePresets[i].depth;
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

} // namespace

bool PressedByCrowd(float radius, std::span<const float> nearest, bool wasPressed) {
    const size_t needed = size_t(wasPressed ? PressedNeighbours : PressingNeighbours);
    return nearest.size() >= needed && nearest[needed - 1] < radius * PressedWithinRadii;
}

float CrowdedQueryRange(float previous, float full, float radius, std::span<const float> nearest,
                        bool pressed) {
    if (pressed && nearest.size() >= size_t(PressedNeighbours))
        return std::clamp(nearest[PressedNeighbours - 1] + radius * 0.25f, radius * 2.0f, full);
    if (nearest.size() >= size_t(CrowdedNeighbours))
        return std::clamp(nearest[CrowdedNeighbours - 1] + radius * 0.5f, radius * 2.0f, full);
    return std::min(full, std::max(previous, radius * 2.0f) * 1.5f);
}

int CrowdedAvoidancePreset(int wanted, int neighbours, bool pressed) {
    if (pressed)
        return PressedAvoidancePreset;
    if (neighbours > FullQualityNeighbours)
        return 0;
    return std::clamp(wanted, 0, AskedPresets - 1);
}

NavMeshInstance::~NavMeshInstance() {
    dtFreeCrowd(Crowd);
    dtFreeNavMeshQuery(Query);
}

NavWorld& NavWorld::Get() {
    static NavWorld world;
    return world;
}

NavWorld::Instance* NavWorld::Find(const NavMeshData* data) {
    for (auto& mesh : _meshes)
        if (mesh->Data.Get() == data)
            return mesh.get();
    return nullptr;
}

void NavWorld::AddMesh(NavMeshData& data) {
    if (Instance* known = Find(&data)) {
        ++known->Users;
        return;
    }
    auto mesh = std::make_unique<Instance>();
    mesh->Data = Ref<NavMeshData>(&data);
    mesh->Query = dtAllocNavMeshQuery();
    mesh->Crowd = dtAllocCrowd();
    if (!mesh->Query || dtStatusFailed(mesh->Query->init(data.Mesh(), 4096)) || !mesh->Crowd ||
        !mesh->Crowd->init(MaxAgentsPerMesh, CrowdAgentRadius, data.Mesh()))
        throw Error("Could not set up queries on a navigation mesh");
    SetAvoidancePresets(*mesh->Crowd);
    mesh->Users = 1;
    _meshes.push_back(std::move(mesh));
    for (auto& obstacle : _obstacles)
        if (obstacle)
            obstacle->Carve();
}

void NavWorld::RemoveMesh(NavMeshData& data) {
    Instance* mesh = Find(&data);
    if (!mesh || --mesh->Users > 0)
        return;
    for (auto& agent : _agents)
        if (agent && agent->_mesh == mesh)
            agent->Detach();
    for (auto& obstacle : _obstacles)
        if (obstacle)
            obstacle->Forget(data);
    std::erase_if(_meshes, [mesh](const auto& m) { return m.get() == mesh; });
}

NavWorld::Nearest NavWorld::FindNearest(glm::vec3 position, float maxDistance, const dtQueryFilter& filter,
                                        const Instance* only) {
    Nearest best;
    float bestDistance = std::numeric_limits<float>::infinity();
    if (!(maxDistance >= 0) || !std::isfinite(position.x) || !std::isfinite(position.y) ||
        !std::isfinite(position.z))
        return best;
    for (auto& mesh : _meshes) {
        if (only && mesh.get() != only)
            continue;
        glm::vec3 lo = mesh->Data->BoundsMin(), hi = mesh->Data->BoundsMax();
        // The search box never needs to reach past the far side of the mesh's bounds, which
        // keeps an unlimited distance from walking an unlimited tile range.
        glm::vec3 far = glm::max(glm::abs(position - lo), glm::abs(hi - position)) + 1.0f;
        glm::vec3 extents = glm::min(glm::vec3(maxDistance), far);
        dtPolyRef ref = 0;
        glm::vec3 point;
        if (dtStatusFailed(mesh->Query->findNearestPoly(&position.x, &extents.x, &filter, &ref, &point.x)) ||
            !ref)
            continue;
        float distance = glm::length(point - position);
        if (distance <= maxDistance && distance < bestDistance) {
            bestDistance = distance;
            best = {mesh.get(), ref, point};
        }
    }
    return best;
}

bool NavWorld::Beside(glm::vec3 found, glm::vec3 target, const NavMeshData& data) {
    // The target counts as reached when the ground under it was found: the point nearest it
    // lies beneath it, within half an agent's height.
    glm::vec3 off = found - target;
    return std::sqrt(off.x * off.x + off.z * off.z) > 0.05f ||
           std::abs(off.y) > data.Settings().AgentHeight * 0.5f;
}

bool NavWorld::FindPath(Instance& mesh, dtPolyRef start, glm::vec3 from, glm::vec3 target,
                        const dtQueryFilter& filter, NavMeshPath& path) {
    path.ClearCorners();
    // A target off the ground is approached as near as the ground allows: the nearest polygon
    // on this mesh, however far, and the path is then partial.
    auto end = FindNearest(target, std::numeric_limits<float>::infinity(), filter, &mesh);
    if (!end.Mesh)
        return false;
    dtPolyRef polygons[MaxPathPolygons];
    int count = 0;
    dtStatus status = mesh.Query->findPath(start, end.Polygon, &from.x, &end.Point.x, &filter, polygons,
                                           &count, MaxPathPolygons);
    if (dtStatusFailed(status) || count == 0)
        return false;
    glm::vec3 goal = end.Point;
    bool beside = Beside(end.Point, target, *mesh.Data);
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polygons[count - 1] != end.Polygon || beside;
    if (polygons[count - 1] != end.Polygon)
        mesh.Query->closestPointOnPoly(polygons[count - 1], &end.Point.x, &goal.x, nullptr);
    float corners[MaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(mesh.Query->findStraightPath(&from.x, &goal.x, polygons, count, corners, nullptr,
                                                    nullptr, &cornerCount, MaxCorners)))
        return false;
    for (int i = 0; i < cornerCount; ++i)
        path._corners.push_back(ToVec(&corners[i * 3]));
    path._polygons.assign(polygons, polygons + count);
    path._status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    path._mesh = mesh.Data;
    path._meshVersion = mesh.Data->Version();
    return true;
}

void NavWorld::AddAgent(NavMeshAgent& agent) { _agents.emplace_back(&agent); }

void NavWorld::RemoveAgent(NavMeshAgent& agent) {
    std::erase_if(_agents, [&agent](const Weak<NavMeshAgent>& a) { return a.Get() == &agent || !a; });
}

void NavWorld::AddObstacle(NavMeshObstacle& obstacle) { _obstacles.emplace_back(&obstacle); }

void NavWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
    std::erase_if(_obstacles,
                  [&obstacle](const Weak<NavMeshObstacle>& o) { return o.Get() == &obstacle || !o; });
}

void NavWorld::Step(float deltaSeconds) {
    for (auto& obstacle : _obstacles)
        if (obstacle)
            obstacle->Sync(deltaSeconds);
    for (auto& mesh : _meshes)
        mesh->Data->UpdateTiles();
    // A snapshot: a hook may add or remove agents while they are stepped.
    std::vector<Ref<NavMeshAgent>> agents;
    agents.reserve(_agents.size());
    for (auto& agent : _agents)
        if (agent)
            agents.emplace_back(agent.Get());
    for (auto& agent : agents)
        agent->BeforeStep();
    if (deltaSeconds > 0)
        for (auto& mesh : _meshes)
            mesh->Crowd->update(deltaSeconds, nullptr);
    for (auto& agent : agents)
        agent->AfterStep(deltaSeconds);
    ++_steps;
}

void NavWorld::Reset() {
    for (auto& agent : _agents)
        if (agent)
            agent->Detach();
    for (auto& obstacle : _obstacles)
        if (obstacle)
            for (auto& mesh : _meshes)
                obstacle->Forget(*mesh->Data);
    _agents.clear();
    _obstacles.clear();
    _meshes.clear();
    _steps = 0;
}

} // namespace Engine
