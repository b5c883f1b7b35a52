#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ray.h"
#include "engine/physics/Collider.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

class Collider;
class SceneObject;

struct RaycastHit {
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
    float Distance = 0;
    Weak<Collider> HitCollider;

    Collider* GetCollider() const { return HitCollider.Get(); }
};

enum class QueryTriggerInteraction { Ignore, Collide };

/// What a collision reports to the two objects that touched.
struct Collision {
    Weak<Collider> Other;
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
    glm::vec3 RelativeVelocity{0.0f};
};

/// Implemented by components that want the trigger and collision notifications of the
/// colliders on their own object.
class ICollisionHandler {
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
};

/// Queries and simulation of the 3D colliders of live scenes. Only colliders that are enabled
/// on objects active in a loaded scene take part: a hidden scene's colliders do not count.
class Physics {
public:
    static constexpr uint32_t AllLayers = 0xffffffffu;
    /// The engine's own "Ignore Raycast" layer is left out of the default mask.
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);

    /// The nearest hit within `maxDistance` on the layers of `layerMask`.
    static std::optional<RaycastHit>
    Raycast(const Ray& ray, float maxDistance = 1e30f, uint32_t layerMask = DefaultRaycastLayers,
            QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// Every hit, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = 1e30f, uint32_t layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// The nearest hit on the segment from `start` to `end`.
    static std::optional<RaycastHit>
    Linecast(glm::vec3 start, glm::vec3 end, uint32_t layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// Colliders that overlap a sphere.
    static std::vector<Collider*>
    OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    /// Pushes moved transforms to the collision world; queries call it themselves.
    static void SyncTransforms();
    /// One step: moves the dynamic bodies, then raises trigger and collision notifications.
    /// The frame loop calls it once a frame after the components' Update.
    static void Simulate(float deltaSeconds);

    static glm::vec3 Gravity();
    static void SetGravity(glm::vec3 gravity);

    /// Names the collider and body kinds for template documents.
    static void RegisterComponentKinds();
    /// Steps the 3D and 2D worlds once a frame, after the components' Update, from now on.
    static void AttachToFrameLoop();

    /// Whether bodies on two layers meet: every pair does until told otherwise. Triggers and
    /// solid contacts both follow it; rays and overlaps go by their own masks.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// The layers that a body on `layer` meets.
    static uint32_t LayerCollisionMask(int layer);

    /// Colliders registered now; for diagnostics and tests.
    static size_t ColliderCount();
    /// Drops every collider and pending notification, and lets every layer meet every other
    /// again (restart, tests).
    static void Reset();
};

} // namespace Engine
