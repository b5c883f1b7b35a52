#pragma once

#include <glm/vec3.hpp>

namespace Engine {
class Collider;
}

namespace Client::Physicals::Helpers {

/// Whether a point lies inside a collider, by counting the surfaces a line crosses: the world
/// map uses it to tell where on the map the child stands.
class CollisionTest {
public:
    /// The engine layers 0, 2 and 4.
    static constexpr unsigned LayerMask = 21;
    /// Surfaces crossed each way at most; a line through more than this many gives up.
    static constexpr int MaxCrossings = 256;

    /// The collider that contains the goal, seen from the start, or null.
    static Engine::Collider* GetCollider(glm::vec3 start, glm::vec3 goal);
};

} // namespace Client::Physicals::Helpers
