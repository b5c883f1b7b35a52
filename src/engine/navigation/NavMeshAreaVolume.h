#pragma once

#include "engine/navigation/NavMeshData.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine {

class TemplateReader;

enum class NavMeshAreaVolumeShape { Box, Cylinder };

/// Gives the ground inside its shape an area when a builder bakes: water, a flower bed or a
/// stage that agents must walk round however thin its surface is. The shape is upright in the
/// object's space (a cylinder's width and depth may differ, for an oval pond) and only ground
/// whose top lies between its bottom and its top is changed, so a jetty above a pond stays
/// walkable. The walkable edge keeps the agent's radius from a volume marked not walkable.
class NavMeshAreaVolume : public Cloneable<NavMeshAreaVolume, Component> {
public:
    NavMeshAreaVolumeShape Shape() const noexcept { return _shape; }
    void SetShape(NavMeshAreaVolumeShape shape) { _shape = shape; }
    /// In the object's local space.
    glm::vec3 Center() const noexcept { return _center; }
    void SetCenter(glm::vec3 center) { _center = center; }
    /// The box's size, or the cylinder's width, height and depth.
    glm::vec3 Size() const noexcept { return _size; }
    void SetSize(glm::vec3 size) { _size = size; }
    /// The navigation area given (NavMesh::NotWalkableArea unless set).
    int Area() const noexcept { return _area; }
    void SetArea(int area);

    /// The shape in world space as the baker takes it.
    NavMeshSources::Volume ToVolume() const;

protected:
    void Read(TemplateReader& reader) override;

private:
    NavMeshAreaVolumeShape _shape = NavMeshAreaVolumeShape::Box;
    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
    int _area = 1;
};

} // namespace Engine
