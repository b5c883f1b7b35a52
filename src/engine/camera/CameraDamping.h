#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cmath>

namespace Engine::CameraDamping {

/// The share of a gap to close in `deltaTime` so that `damping` seconds close 99% of it
/// whatever the frame rate; 1 (close it all) without damping or with a negative time.
inline float Share(float damping, float deltaTime) {
    if (damping <= 0 || deltaTime < 0)
        return 1;
    return 1 - std::exp(-deltaTime * 4.6051702f / damping);
}

inline glm::vec3 Approach(glm::vec3 from, glm::vec3 to, float damping, float deltaTime) {
    float share = Share(damping, deltaTime);
    return share >= 1 ? to : from + (to - from) * share;
}

inline glm::quat Approach(glm::quat from, glm::quat to, float damping, float deltaTime) {
    float share = Share(damping, deltaTime);
    return share >= 1 ? to : glm::slerp(from, to, share);
}

} // namespace Engine::CameraDamping
