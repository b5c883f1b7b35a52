#pragma once

#include "engine/physics/Collider2D.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

struct RaycastHit2D {
    glm::vec2 Point{0.0f};
    glm::vec2 Normal{0.0f};
    float Distance = 0;
    Weak<Collider2D> HitCollider;
    Collider2D* GetCollider() const { return HitCollider.Get(); }
};

/// Queries and notifications of the 2D colliders of live scenes.
class Physics2D {
public:
    /// A zero direction tests the origin alone: the hits are the colliders containing it,
    /// topmost first, all at distance 0.
    static std::optional<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 direction, float distance = 1e30f,
                                               uint32_t layerMask = 0xffffffffu);
    static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance = 1e30f,
                                                uint32_t layerMask = 0xffffffffu);
    /// The colliders that contain the point, topmost (last added) first.
    static std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, uint32_t layerMask = 0xffffffffu);
    static Collider2D* OverlapPoint(glm::vec2 point, uint32_t layerMask = 0xffffffffu);
    /// Moves the bodies to their transforms, steps the dynamic ones and moves their objects,
    /// and raises enter, stay and exit notifications.
    static void Simulate(float deltaSeconds);
    /// (0, -9.81) unless set.
    static glm::vec2 Gravity();
    static void SetGravity(glm::vec2 gravity);
    static size_t ColliderCount();
    static void Reset();
};

} // namespace Engine
