#pragma once

#include "engine/scene/Component.h"

#include <boost/describe/enum.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

class NavMeshData;
class TemplateReader;
struct NavMeshInstance;

enum class NavMeshObstacleShape { Capsule, Box };
BOOST_DESCRIBE_ENUM(NavMeshObstacleShape, Capsule, Box)

/// Cuts its shape out of the walkable ground while it is enabled, so that agents plan round
/// it. Without carving it is only steered round: agents treat it as a standing neighbour of
/// its footprint's radius. Carving rebuilds the tiles it covers during the next navigation step; a moving
/// obstacle carves anew once it has moved past MoveThreshold, or, with CarveOnlyStationary,
/// once it has stood still for TimeToStationary seconds.
class NavMeshObstacle : public Cloneable<NavMeshObstacle, Component> {
public:
    NavMeshObstacle() = default;
    NavMeshObstacle(const NavMeshObstacle& other);

    NavMeshObstacleShape Shape() const noexcept { return _shape; }
    void SetShape(NavMeshObstacleShape shape);
    /// In the object's local space.
    glm::vec3 Center() const noexcept { return _center; }
    void SetCenter(glm::vec3 center);
    /// The box's size.
    glm::vec3 Size() const noexcept { return _size; }
    void SetSize(glm::vec3 size);
    /// The capsule's radius and height.
    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius);
    float Height() const noexcept { return _height; }
    void SetHeight(float height);

    bool Carving() const noexcept { return _carving; }
    void SetCarving(bool carving);
    bool CarveOnlyStationary() const noexcept { return _carveOnlyStationary; }
    void SetCarveOnlyStationary(bool only) { _carveOnlyStationary = only; }
    float MoveThreshold() const noexcept { return _moveThreshold; }
    void SetMoveThreshold(float distance) { _moveThreshold = distance; }
    float TimeToStationary() const noexcept { return _timeToStationary; }
    void SetTimeToStationary(float seconds) { _timeToStationary = seconds; }

    /// Whether the shape is cut out of at least one mesh now.
    bool IsCarved() const noexcept { return !_carved.empty(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Read(TemplateReader& reader) override;

private:
    friend class NavWorld;
    /// Cuts the shape at the current pose out of every active mesh it touches.
    void Carve();
    void Uncarve();
    void Forget(NavMeshData& data);
    void Sync(float deltaSeconds);
    void ShapeChanged();
    /// Keeps the standing neighbour of a non-carving obstacle in place, or removes it.
    void SyncBlocker();
    void RemoveBlocker();

    NavMeshObstacleShape _shape = NavMeshObstacleShape::Capsule;
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    bool _carving = false;
    bool _carveOnlyStationary = true;
    float _moveThreshold = 0.1f;
    float _timeToStationary = 0.5f;

    struct Cut {
        Weak<NavMeshData> Mesh;
        uint32_t Handle;
    };
    std::vector<Cut> _carved;
    glm::vec3 _carvedAt{0.0f};
    glm::quat _carvedRotation{1, 0, 0, 0};
    glm::vec3 _lastSeen{0.0f};
    float _stillFor = 0.0f;
    bool _registered = false;
    NavMeshInstance* _blockerMesh = nullptr;
    int _blockerSlot = -1;
};

} // namespace Engine
