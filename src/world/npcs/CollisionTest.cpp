#include "world/npcs/CollisionTest.h"

#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>

namespace Client::Physicals::Helpers {

Engine::Collider* CollisionTest::GetCollider(glm::vec3 start, glm::vec3 goal) {
    glm::vec3 toGoal = goal - start;
    float length = glm::length(toGoal);
    glm::vec3 direction = length <= 1e-5f ? glm::vec3(0) : toGoal / length;
    glm::vec3 step = direction / 100.0f;
    int count = 0;
    Engine::Collider* lastForward = nullptr;
    // Each pass stops at its end or after MaxCrossings surfaces: a step too small to leave a
    // surface behind (very long lines lose it to rounding) would otherwise hit it for ever.
    glm::vec3 point = start;
    for (int crossings = 0; point != goal && crossings < MaxCrossings; ++crossings) {
        auto hit = Engine::Physics::Linecast(point, goal, LayerMask);
        if (!hit) {
            point = goal;
            break;
        }
        ++count;
        lastForward = hit->GetCollider();
        glm::vec3 next = hit->Point + step;
        point = next == point ? goal : next;
    }
    point = goal;
    for (int crossings = 0; point != start && crossings < MaxCrossings; ++crossings) {
        auto hit = Engine::Physics::Linecast(point, start, LayerMask);
        if (!hit)
            break;
        ++count;
        glm::vec3 next = hit->Point - step;
        point = next == point ? start : next;
    }
    return count % 2 == 1 ? lastForward : nullptr;
}

} // namespace Client::Physicals::Helpers
