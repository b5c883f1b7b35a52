/*
 * Answers point, path and line queries over the walkable ground and holds the table of area names
 * and costs they depend on. Each query turns its area mask and the current costs into a Detour
 * filter, snaps its starting position to a polygon through NavWorld, and continues on the mesh
 * that polygon belongs to. The costs are copied into the filter, so a changed cost counts only for
 * filters made afterwards.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"
#include "engine/navigation/NavWorld.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

struct Area {
    std::string Name;
    float Cost = 1.0f;
};

// Built on first use, so a caller that runs during static initialization already finds the three
// default areas.
std::array<Area, NavMesh::MaxAreas>& Areas() {
    static std::array<Area, NavMesh::MaxAreas> areas = [] {
        std::array<Area, NavMesh::MaxAreas> a;
        a[0] = {"Walkable", 1.0f};
        a[1] = {"Not Walkable", 1.0f};
        a[2] = {"Jump", 2.0f};
        return a;
    }();
    return areas;
}

void CheckArea(int index) {
    if (index < 0 || index >= NavMesh::MaxAreas)
        throw InvalidArgumentError("Navigation area " + std::to_string(index) + " is outside 0 to 15");
}

// The comma expression yields true, so initializing this constant is what performs the
// registration.
const bool ResetRegistered = (StaticReset::Register("navigation", [] { NavMesh::Reset(); }), true);

} // namespace

// _meshVersion can stay as it was: NavMeshAgent::SetPath refuses an Invalid path before it
// compares versions.
void NavMeshPath::ClearCorners() {
    _corners.clear();
    _polygons.clear();
    _status = NavMeshPathStatus::Invalid;
    _mesh = nullptr;
}

void NavMesh::DefineArea(int index, std::string name, float cost) {
    CheckArea(index);
    // Written as a negation so that NaN is refused too. Detour estimates the way left by
    // straight-line distance, which a cost below 1 would undercut, and the search could then miss
    // the cheapest path.
    if (!(cost >= 1.0f))
        throw InvalidArgumentError("A navigation area costs at least 1");
    Areas()[size_t(index)] = {std::move(name), cost};
}

int NavMesh::GetAreaFromName(std::string_view name) {
    // Unnamed slots never match, and of two areas with the same name the lower index wins.
    for (int i = 0; i < MaxAreas; ++i)
        if (!Areas()[size_t(i)].Name.empty() && Areas()[size_t(i)].Name == name)
            return i;
    return -1;
}

std::string NavMesh::AreaName(int index) {
    CheckArea(index);
    return Areas()[size_t(index)].Name;
}

float NavMesh::GetAreaCost(int index) {
    CheckArea(index);
    return Areas()[size_t(index)].Cost;
}

void NavMesh::SetAreaCost(int index, float cost) {
    CheckArea(index);
    if (!(cost >= 1.0f))
        throw InvalidArgumentError("A navigation area costs at least 1");
    Areas()[size_t(index)].Cost = cost;
}

bool NavMesh::SamplePosition(glm::vec3 position, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = {};
    dtQueryFilter filter;
    NavWorld::MakeFilter(areaMask, filter);
    auto nearest = NavWorld::Get().FindNearest(position, maxDistance, filter);
    if (!nearest.Mesh) {
        hit.Position = glm::vec3(std::numeric_limits<float>::infinity());
        hit.Distance = std::numeric_limits<float>::infinity();
        return false;
    }
    hit.Position = nearest.Point;
    hit.Distance = glm::length(nearest.Point - position);
    // Always straight up, whatever the slope of the polygon.
    hit.Normal = {0, 1, 0};
    unsigned char area = 0;
    nearest.Mesh->Data->Mesh()->getPolyArea(nearest.Polygon, &area);
    hit.Area = area;
    hit.Hit = true;
    return true;
}

bool NavMesh::CalculatePath(glm::vec3 source, glm::vec3 target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    dtQueryFilter filter;
    NavWorld::MakeFilter(areaMask, filter);
    auto& world = NavWorld::Get();
    // The source must stand on the ground: within a small step of it.
    auto start = world.FindNearest(source, 1.0f, filter);
    if (!start.Mesh)
        return false;
    return world.FindPath(*start.Mesh, start.Polygon, start.Point, target, filter, path);
}

bool NavMesh::Raycast(glm::vec3 source, glm::vec3 target, NavMeshHit& hit, int areaMask) {
    hit = {};
    dtQueryFilter filter;
    NavWorld::MakeFilter(areaMask, filter);
    auto start = NavWorld::Get().FindNearest(source, 1.0f, filter);
    // A source off the ground counts as blocked at once: the hit lies at the source with distance
    // 0 and a zero normal.
    if (!start.Mesh) {
        hit.Position = source;
        hit.Hit = true;
        return true;
    }
    dtPolyRef visited[256];
    dtRaycastHit ray{};
    ray.path = visited;
    ray.maxPath = 256;
    if (dtStatusFailed(
            start.Mesh->Query->raycast(start.Polygon, &start.Point.x, &target.x, &filter, 0, &ray)))
        return false;
    glm::vec3 end = target;
    // Detour reports the fraction of the line covered before a wall, or FLT_MAX when nothing stops
    // it. From x = 0 toward x = 10, t = 0.4 ends the trace at x = 4.
    hit.Hit = ray.t <= 1.0f;
    if (hit.Hit) {
        end = start.Point + (target - start.Point) * ray.t;
        hit.Normal = ToVec(ray.hitNormal);
    }
    // The trace runs in the ground plane; its end takes the height of the ground under it.
    dtPolyRef last = ray.pathCount > 0 ? ray.path[ray.pathCount - 1] : start.Polygon;
    float height = end.y;
    if (dtStatusSucceed(start.Mesh->Query->getPolyHeight(last, &end.x, &height)))
        end.y = height;
    hit.Position = end;
    // Measured from the snapped start, not from `source`, and after the height is corrected, so it
    // includes the climb.
    hit.Distance = glm::length(end - start.Point);
    unsigned char area = 0;
    start.Mesh->Data->Mesh()->getPolyArea(last, &area);
    hit.Area = area;
    return hit.Hit;
}

void NavMesh::Step(float deltaSeconds) { NavWorld::Get().Step(deltaSeconds); }

void NavMesh::Reset() {
    NavWorld::Get().Reset();
    // The initializer in Areas() runs only once, so the defaults are repeated here and the two
    // lists must agree.
    Areas() = {};
    Areas()[0] = {"Walkable", 1.0f};
    Areas()[1] = {"Not Walkable", 1.0f};
    Areas()[2] = {"Jump", 2.0f};
}

void NavWorld::MakeFilter(int areaMask, dtQueryFilter& filter) {
    // Only the low 16 bits count: mask 5 admits areas 0 and 2, AllAreas (-1) becomes 0xffff, and 0
    // admits nothing.
    filter.setIncludeFlags(static_cast<unsigned short>(uint32_t(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    for (int i = 0; i < NavMesh::MaxAreas; ++i)
        filter.setAreaCost(i, Areas()[size_t(i)].Cost);
}

} // namespace Engine
