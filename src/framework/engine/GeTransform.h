#pragma once

#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace Tech::Vexel {

/// A position, rotation and scale handed between world data, wrappers and scene objects.
class GeTransform {
public:
    glm::vec3 Position{0.0f};
    /// All four components 0 by default, not the identity: a record that was never set.
    glm::quat Rotation{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};

    GeTransform() = default;
    explicit GeTransform(glm::vec3 position) : Position(position), Rotation(1, 0, 0, 0) {}
    GeTransform(glm::vec3 position, glm::quat rotation) : Position(position), Rotation(rotation) {}
    /// Rotation as Euler angles in degrees.
    GeTransform(glm::vec3 position, glm::vec3 eulerDegrees)
        : Position(position), Rotation(glm::quat(glm::radians(eulerDegrees))) {}
    GeTransform(glm::vec3 position, glm::quat rotation, glm::vec3 scale)
        : Position(position), Rotation(rotation), Scale(scale) {}
    /// The transform's local values.
    explicit GeTransform(const Engine::Transform& transform)
        : Position(transform.LocalPosition()), Rotation(transform.LocalRotation()),
          Scale(transform.LocalScale()) {}

    std::string ToString() const;
};

} // namespace Tech::Vexel
