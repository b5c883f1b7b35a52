/*
 * Turns a box or oval placed in the scene into the flat outline, height range and area that the
 * baker marks ground with. ToVolume reads the shape and the object's transform at each call, so a
 * later change reaches a mesh only when the sources are collected again. The area is held to 0 to
 * MaxAreas - 1 both in the setter and when read from a template.
 */
#include "engine/navigation/NavMeshAreaVolume.h"

#include "engine/core/Errors.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

/// Enough sides that an oval's outline stays within a few centimetres of the true curve.
constexpr int CylinderSides = 32;

} // namespace

void NavMeshAreaVolume::SetArea(int area) {
    if (area < 0 || area >= NavMesh::MaxAreas)
        throw InvalidArgumentError("A navigation area is 0 to 15");
    _area = area;
}

NavMeshSources::Volume NavMeshAreaVolume::ToVolume() const {
    glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
    glm::vec3 half = _size * 0.5f;
    NavMeshSources::Volume volume;
    volume.Area = _area;
    std::vector<glm::vec3> ring;
    if (_shape == NavMeshAreaVolumeShape::Box) {
        ring = {{-half.x, 0, -half.z}, {half.x, 0, -half.z}, {half.x, 0, half.z}, {-half.x, 0, half.z}};
    } else {
        // With a size of (4, 2, 6), side 0 lands at (2, 0, 0) and side 8, a quarter turn on, at
        // (0, 0, 3).
        for (int i = 0; i < CylinderSides; ++i) {
            float angle = 2.0f * std::numbers::pi_v<float> * float(i) / float(CylinderSides);
            ring.emplace_back(half.x * std::cos(angle), 0.0f, half.z * std::sin(angle));
        }
    }
    volume.MinY = INFINITY;
    volume.MaxY = -INFINITY;
    for (glm::vec3 corner : ring) {
        // Both ends of each corner are measured, so that a tilted object still gets its full
        // height range, while the outline keeps only the middle slice's x and z.
        for (float y : {-half.y, half.y}) {
            glm::vec3 world = glm::vec3(toWorld * glm::vec4(_center + corner + glm::vec3(0, y, 0), 1.0f));
            volume.MinY = std::min(volume.MinY, world.y);
            volume.MaxY = std::max(volume.MaxY, world.y);
        }
        glm::vec3 world = glm::vec3(toWorld * glm::vec4(_center + corner, 1.0f));
        volume.Outline.emplace_back(world.x, world.z);
    }
    return volume;
}

void NavMeshAreaVolume::Read(TemplateReader& reader) {
    using namespace JsonFields;
    _shape = Choice(reader, "shape",
                    {{"Box", NavMeshAreaVolumeShape::Box}, {"Cylinder", NavMeshAreaVolumeShape::Cylinder}},
                    _shape);
    _center = Vec3(reader, "center", _center);
    _size = Vec3(reader, "size", _size);
    int area = Int(reader, "area", _area);
    // An area out of range is reported to the reader and the earlier value stays.
    if (area < 0 || area >= NavMesh::MaxAreas)
        reader.Fail("A navigation volume's area is 0 to 15");
    else
        _area = area;
}

} // namespace Engine
