/*
 * Represents an obstacle to navigation in one of two ways: as cuts queued on each mesh's data, or
 * as a motionless agent in one mesh's crowd. NavWorld::Step calls Sync on registered obstacles
 * before it updates the tiles, so cuts made or withdrawn there take effect in the same step. The
 * list of cuts and the blocker's mesh and slot record what has to be undone, and every change of
 * shape, disabling or mesh removal goes through them.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/Enum.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavWorld.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <DetourCommon.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

namespace {

/// A value that is not three numbers is refused: letting it through would lose the setting.
glm::vec3 Vec3(const TemplateReader& reader, const nlohmann::json& value, const char* field) {
    if (!value.is_array() || value.size() != 3 ||
        !std::all_of(value.begin(), value.end(), [](const nlohmann::json& n) { return n.is_number(); }))
        reader.Fail(std::string("a navigation obstacle's \"") + field + "\" is three numbers");
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

} // namespace

// Copies the settings only. Cuts, blocker slot and registration stay at their defaults, since a
// copy holding the same handles would remove the original's cuts.
NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : Cloneable(other), _shape(other._shape), _center(other._center), _size(other._size),
      _radius(other._radius), _height(other._height), _carving(other._carving),
      _carveOnlyStationary(other._carveOnlyStationary), _moveThreshold(other._moveThreshold),
      _timeToStationary(other._timeToStationary) {}

void NavMeshObstacle::SetShape(NavMeshObstacleShape shape) {
    _shape = shape;
    ShapeChanged();
}
void NavMeshObstacle::SetCenter(glm::vec3 center) {
    _center = center;
    ShapeChanged();
}
void NavMeshObstacle::SetSize(glm::vec3 size) {
    // Negative components become zero one by one: (-1, 2, 3) is stored as (0, 2, 3).
    _size = glm::max(size, glm::vec3(0.0f));
    ShapeChanged();
}
void NavMeshObstacle::SetRadius(float radius) {
    _radius = std::max(0.0f, radius);
    ShapeChanged();
}
void NavMeshObstacle::SetHeight(float height) {
    _height = std::max(0.0f, height);
    ShapeChanged();
}
void NavMeshObstacle::SetCarving(bool carving) {
    _carving = carving;
    ShapeChanged();
}

void NavMeshObstacle::ShapeChanged() {
    Uncarve();
    _stillFor = 0.0f;
    // The shape is cut where the obstacle stands now; moving decides later.
    if (_registered && _carving)
        Carve();
}

void NavMeshObstacle::OnEnable() {
    NavWorld::Get().AddObstacle(*this);
    // Must be set before Carve, which returns at once for an unregistered obstacle.
    _registered = true;
    _lastSeen = GetTransform().Position();
    _stillFor = 0.0f;
    // A newly placed obstacle counts as standing: it carves at once.
    if (_carving)
        Carve();
}

void NavMeshObstacle::OnDisable() {
    Uncarve();
    RemoveBlocker();
    _registered = false;
    NavWorld::Get().RemoveObstacle(*this);
}

// Adds a cut only to meshes that have none from this obstacle, so NavWorld::AddMesh can call it
// again when a mesh arrives later. To move an existing cut, call Uncarve first.
void NavMeshObstacle::Carve() {
    if (!_registered || !_carving)
        return;
    Transform& transform = GetTransform();
    // A mirrored object has negative scale, which would turn the radius or extents negative.
    glm::vec3 scale = glm::abs(transform.LossyScale());
    glm::vec3 centre = transform.TransformPoint(_center);
    glm::vec3 forward = transform.Forward();
    // Only the heading is kept, so a tilted box is cut as an upright one. Forward (0, 0, 1) gives
    // 0 and (1, 0, 0) gives a quarter turn.
    float yaw = std::atan2(forward.x, forward.z);
    for (auto& mesh : NavWorld::Get().Meshes()) {
        NavMeshData& data = *mesh->Data;
        if (std::any_of(_carved.begin(), _carved.end(),
                        [&data](const Cut& c) { return c.Mesh.Get() == &data; }))
            continue;
        uint32_t handle = 0;
        if (_shape == NavMeshObstacleShape::Capsule) {
            float radius = _radius * std::max(scale.x, scale.z);
            float height = _height * scale.y;
            // The cylinder is placed by its bottom: a centre at y = 1 with height 2 starts at y =
            // 0.
            handle = data.AddCylinder(centre - glm::vec3(0, height * 0.5f, 0), radius, height);
        } else {
            handle = data.AddBox(centre, _size * scale * 0.5f, yaw);
        }
        // A zero handle is not recorded, so if no mesh took the cut, IsCarved stays false and Sync
        // can try again.
        if (handle)
            _carved.push_back({Weak<NavMeshData>(&data), handle});
    }
    _carvedAt = transform.Position();
    _carvedRotation = transform.Rotation();
}

// The weak references let a cut outlive its mesh; such an entry is simply dropped.
void NavMeshObstacle::Uncarve() {
    for (auto& cut : _carved)
        if (NavMeshData* data = cut.Mesh.Get())
            data->RemoveObstacle(cut.Handle);
    _carved.clear();
}

void NavMeshObstacle::RemoveBlocker() {
    if (_blockerMesh)
        _blockerMesh->Crowd->removeAgent(_blockerSlot);
    _blockerMesh = nullptr;
    _blockerSlot = -1;
}

void NavMeshObstacle::SyncBlocker() {
    if (_carving) {
        RemoveBlocker();
        return;
    }
    Transform& transform = GetTransform();
    glm::vec3 scale = glm::abs(transform.LossyScale());
    glm::vec3 centre = transform.TransformPoint(_center);
    // A box is steered round as the circle through its corners: 3 by 4 gives a radius of 2.5.
    float radius =
        _shape == NavMeshObstacleShape::Capsule
            ? _radius * std::max(scale.x, scale.z)
            : 0.5f * std::sqrt(_size.x * scale.x * _size.x * scale.x + _size.z * scale.z * _size.z * scale.z);
    float height = _shape == NavMeshObstacleShape::Capsule ? _height * scale.y : _size.y * scale.y;
    dtQueryFilter filter;
    NavWorld::MakeFilter(NavMesh::AllAreas, filter);
    // The current mesh is asked first, so that the blocker doesn't hop between overlapping meshes.
    // With no blocker yet, the null pointer searches them all.
    auto nearest = NavWorld::Get().FindNearest(centre, height * 0.5f + 0.5f, filter, _blockerMesh);
    if (!nearest.Mesh && _blockerMesh)
        nearest = NavWorld::Get().FindNearest(centre, height * 0.5f + 0.5f, filter);
    if (!nearest.Mesh) {
        RemoveBlocker();
        return;
    }
    if (nearest.Mesh != _blockerMesh) {
        RemoveBlocker();
        dtCrowdAgentParams params{};
        params.radius = radius;
        params.height = height;
        // Lower than any agent's priority number, so that every agent steers round it.
        params.userData = reinterpret_cast<void*>(intptr_t(-1));
        _blockerSlot = nearest.Mesh->Crowd->addAgent(&nearest.Point.x, &params);
        // With no free slot in the crowd, the blocker's mesh stays null and the next Sync tries
        // again.
        if (_blockerSlot < 0)
            return;
        _blockerMesh = nearest.Mesh;
    }
    dtCrowdAgent* blocker = _blockerMesh->Crowd->getEditableAgent(_blockerSlot);
    blocker->params.radius = radius;
    blocker->params.height = height;
    // It stands where its object is, whatever the crowd's push did last step.
    dtVcopy(blocker->npos, &nearest.Point.x);
    // Leftover velocity would make neighbours steer as if the blocker were moving.
    dtVset(blocker->vel, 0, 0, 0);
    dtVset(blocker->dvel, 0, 0, 0);
    dtVset(blocker->nvel, 0, 0, 0);
    // The corridor has to start at the polygon the blocker was just placed on.
    blocker->corridor.reset(nearest.Polygon, &nearest.Point.x);
}

// NavWorld calls this before it destroys the mesh's instance, because the blocker's mesh is a raw
// pointer that would dangle.
void NavMeshObstacle::Forget(NavMeshData& data) {
    if (_blockerMesh && _blockerMesh->Data.Get() == &data) {
        _blockerMesh->Crowd->removeAgent(_blockerSlot);
        _blockerMesh = nullptr;
        _blockerSlot = -1;
    }
    for (auto& cut : _carved)
        if (cut.Mesh.Get() == &data)
            data.RemoveObstacle(cut.Handle);
    std::erase_if(_carved, [&data](const Cut& c) { return c.Mesh.Get() == &data || !c.Mesh; });
}

void NavMeshObstacle::Sync(float deltaSeconds) {
    SyncBlocker();
    if (!_carving)
        return;
    Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    // Compares with the previous step, whereas the move threshold below compares with the pose of
    // the cut. Slow drift therefore adds up: at 0.03 a step, a threshold of 0.1 is passed on the
    // fourth.
    bool moving = glm::length(position - _lastSeen) > 1e-4f;
    _lastSeen = position;
    _stillFor = moving ? 0.0f : _stillFor + deltaSeconds;
    // An upright capsule cuts the same round hole whichever way it faces: a character turning to
    // look at someone leaves the ground, and the paths over it, as they are.
    bool turned = _shape == NavMeshObstacleShape::Box &&
                  std::abs(glm::dot(transform.Rotation(), _carvedRotation)) < 0.9999f;
    // Opposite quaternions mean the same rotation, hence the absolute value in the turn test. The
    // dot product is the cosine of half the angle, so 0.9999 tolerates about 1.6 degrees.
    bool moved = glm::length(position - _carvedAt) > _moveThreshold || turned;
    if (IsCarved() && moved) {
        if (_carveOnlyStationary)
            Uncarve();
        else {
            Uncarve();
            Carve();
        }
    }
    // Runs after the removal above, so a box that turns on the spot, having stood long enough, is
    // cut again in the same call. Turning doesn't reset the still time; only a change of position
    // does.
    if (!IsCarved() && (!_carveOnlyStationary || _stillFor >= _timeToStationary))
        Carve();
}

// Keys that are absent leave their fields as they were. The fields are written directly, so
// nothing is carved here.
void NavMeshObstacle::Read(TemplateReader& reader) {
    const auto& json = reader.Json();
    if (json.contains("shape"))
        _shape = ParseEnum<NavMeshObstacleShape>(json["shape"].get<std::string>());
    if (json.contains("center"))
        _center = Vec3(reader, json["center"], "center");
    if (json.contains("size"))
        _size = Vec3(reader, json["size"], "size");
    if (json.contains("radius"))
        _radius = json["radius"].get<float>();
    if (json.contains("height"))
        _height = json["height"].get<float>();
    if (json.contains("carve"))
        _carving = json["carve"].get<bool>();
    if (json.contains("carveOnlyStationary"))
        _carveOnlyStationary = json["carveOnlyStationary"].get<bool>();
    if (json.contains("moveThreshold"))
        _moveThreshold = json["moveThreshold"].get<float>();
    if (json.contains("timeToStationary"))
        _timeToStationary = json["timeToStationary"].get<float>();
}

} // namespace Engine
