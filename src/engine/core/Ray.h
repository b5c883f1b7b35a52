#pragma once

#include <glm/vec3.hpp>

namespace Engine {

/// A half-line from a point, as a pointer casts it into the scene.
struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

} // namespace Engine
