/*
 * Answers ray and overlap queries on the 3D collision world and passes simulation, gravity and
 * layer settings on to PhysicsWorld. Ray queries end in Cast, which syncs transforms, gathers
 * every accepted hit and sorts them by distance; Raycast takes the first, and Linecast goes
 * through Raycast. OverlapSphere also syncs, then tests a temporary sphere against the world. Both
 * paths filter candidates with Accepts, so masks, triggers and inactive colliders are treated
 * alike.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Errors.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TemplateReader.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Engine {

namespace {

// Layer n is bit n of the mask: with ~(1u << 2), a collider on layer 2 is refused and one on layer
// 3 passes. A body without a collider is refused before anything is read from it.
bool Accepts(const btCollisionObject* body, uint32_t layerMask, QueryTriggerInteraction triggers) {
    auto* collider = PhysicsWorld::ColliderOf(body);
    if (!collider || collider->IsDestroyed() || !collider->IsActiveAndEnabled())
        return false;
    if (triggers == QueryTriggerInteraction::Ignore && collider->IsTrigger())
        return false;
    return (layerMask & (1u << collider->Owner().Layer())) != 0;
}

RaycastHit HitOf(const btCollisionObject* body, const btVector3& point, const btVector3& normal,
                 float distance) {
    RaycastHit hit;
    hit.Point = PhysicsWorld::ToGlm(point);
    hit.Normal = glm::normalize(PhysicsWorld::ToGlm(normal));
    hit.Distance = distance;
    hit.HitCollider = Weak<Collider>(PhysicsWorld::ColliderOf(body));
    return hit;
}

struct AllHits : btCollisionWorld::RayResultCallback {
    AllHits(uint32_t mask, QueryTriggerInteraction triggers, btVector3 from, btVector3 to)
        : Mask(mask), Triggers(triggers), From(from), To(to) {}
    // Replaces Bullet's own group and mask filter, so the layer pairs set for collisions have no
    // say in ray queries.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), Mask, Triggers);
    }
    // The point comes from the fraction along the ray: 0.25 between x = 0 and x = 8 gives x = 2. A
    // normal in the body's space is rotated to world space here, because HitOf expects it that
    // way.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        btVector3 point = From.lerp(To, result.m_hitFraction);
        Hits.push_back({result.m_collisionObject, point, normal, result.m_hitFraction});
        // Nothing here lowers m_closestHitFraction, so it stays at 1 and Bullet does not shorten
        // the ray.
        return m_closestHitFraction; // keep looking
    }
    struct Entry {
        const btCollisionObject* Body;
        btVector3 Point, Normal;
        btScalar Fraction;
    };
    uint32_t Mask;
    QueryTriggerInteraction Triggers;
    btVector3 From, To;
    std::vector<Entry> Hits;
};

/// Finds every hit, nearest first, also when the ray starts inside a shape's surface.
std::vector<RaycastHit> Cast(const Ray& ray, float maxDistance, uint32_t mask,
                             QueryTriggerInteraction triggers) {
    auto& world = PhysicsWorld::Get();
    world.SyncAll();
    std::vector<RaycastHit> hits;
    float length = glm::length(ray.Direction);
    // A direction near zero cannot be normalized. The negated comparison also refuses a NaN
    // distance.
    if (length < 1e-8f || !(maxDistance > 0))
        return hits;
    glm::vec3 direction = ray.Direction / length;
    // The default distance of 1e30 is far too coarse for float positions, so the ray is cut at 1e6
    // units. Hit distances are scaled by this same reach: fraction 0.2 of a reach of 50 is 10.
    float reach = std::min(maxDistance, 1e6f);
    btVector3 from = PhysicsWorld::ToBt(ray.Origin);
    btVector3 to = PhysicsWorld::ToBt(ray.Origin + direction * reach);
    AllHits callback(mask, triggers, from, to);
    world.World().rayTest(from, to, callback);
    std::sort(callback.Hits.begin(), callback.Hits.end(),
              [](const auto& a, const auto& b) { return a.Fraction < b.Fraction; });
    for (const auto& entry : callback.Hits)
        hits.push_back(HitOf(entry.Body, entry.Point, entry.Normal, entry.Fraction * reach));
    return hits;
}

} // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    auto hits = Cast(ray, maxDistance, layerMask, triggers);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return Cast(ray, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Linecast(glm::vec3 start, glm::vec3 end, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    // The direction need not be a unit vector, as Cast normalizes it. Equal end points give no
    // hit.
    return Raycast(Ray{start, end - start}, glm::length(end - start), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    auto& world = PhysicsWorld::Get();
    world.SyncAll();
    // A zero or negative radius becomes a tiny probe, close to a point test.
    btSphereShape probe(std::max(radius, 1e-4f));
    btCollisionObject probeBody;
    probeBody.setCollisionShape(&probe);
    probeBody.setWorldTransform(btTransform(btQuaternion::getIdentity(), PhysicsWorld::ToBt(center)));
    struct Overlaps : btCollisionWorld::ContactResultCallback {
        uint32_t Mask;
        QueryTriggerInteraction Triggers;
        std::vector<Collider*> Found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), Mask, Triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            // Bullet can report points while a gap remains between the shapes: a distance of 0.02
            // is dropped, while 0 or -0.1 counts as overlap.
            if (cp.getDistance() > 0)
                return 0;
            // Either side may be the probe, so both are looked up and a null collider is skipped.
            // A collider touched at several points is listed once.
            for (auto* wrapper : {a, b})
                if (auto* collider = PhysicsWorld::ColliderOf(wrapper->getCollisionObject()))
                    if (std::find(Found.begin(), Found.end(), collider) == Found.end())
                        Found.push_back(collider);
            return 0;
        }
    } callback;
    callback.Mask = layerMask;
    callback.Triggers = triggers;
    world.World().contactTest(&probeBody, callback);
    return callback.Found;
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncAll(); }
void Physics::Simulate(float deltaSeconds) { PhysicsWorld::Get().Simulate(deltaSeconds); }

glm::vec3 Physics::Gravity() { return PhysicsWorld::ToGlm(PhysicsWorld::Get().World().getGravity()); }
void Physics::SetGravity(glm::vec3 gravity) {
    PhysicsWorld::Get().World().setGravity(PhysicsWorld::ToBt(gravity));
}

size_t Physics::ColliderCount() { return PhysicsWorld::Get().Colliders().size(); }

namespace {
// Layers are used as shift counts on a 32-bit mask, where a negative count or one above 31 is
// undefined, so callers check first.
void CheckLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw InvalidArgumentError("There is no layer " + std::to_string(layer) + ": layers are 0 to 31");
}
} // namespace

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    CheckLayer(layer1);
    CheckLayer(layer2);
    PhysicsWorld::Get().SetLayersMeet(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    CheckLayer(layer1);
    CheckLayer(layer2);
    // The stored mask holds the layers that do meet, so a clear bit means ignored: once 3 and 5
    // ignore each other, bit 5 of layer 3's mask is 0.
    return (PhysicsWorld::Get().LayerMask(layer1) & (1u << layer2)) == 0;
}

uint32_t Physics::LayerCollisionMask(int layer) {
    CheckLayer(layer);
    return PhysicsWorld::Get().LayerMask(layer);
}
void Physics::Reset() { PhysicsWorld::Get().Reset(); }

} // namespace Engine
