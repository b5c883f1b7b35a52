/*
 * Answers ray and point queries on the 2D world and passes simulation and gravity on to
 * PhysicsWorld2D. RaycastAll does the work for Raycast, and OverlapPointAll does it for
 * OverlapPoint and for rays of no direction. Both sync the world before they test anything, and
 * both let through only live, active colliders on a layer of the mask.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/SceneObject.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Engine {

namespace {
bool Accepts(Collider2D* c, uint32_t mask) {
    return c && !c->IsDestroyed() && c->IsActiveAndEnabled() && (mask & (1u << c->Owner().Layer())) != 0;
}
} // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                uint32_t layerMask) {
    auto& world = PhysicsWorld2D::Get();
    world.SyncAll();
    std::vector<RaycastHit2D> hits;
    float length = glm::length(direction);
    // A ray of no direction is a point test: what contains the origin, topmost first.
    if (length < 1e-8f) {
        // This comes before the distance check, so a point test works with distance 0 as well. The
        // order of OverlapPointAll is kept, and the normals are zero.
        for (auto* c : OverlapPointAll(origin, layerMask))
            hits.push_back({origin, {0, 0}, 0, Weak<Collider2D>(c)});
        return hits;
    }
    if (!(distance > 0))
        return hits;
    glm::vec2 d = direction / length;
    // Keeps the end point within a usable float range when the distance is left at its default of
    // 1e30.
    float reach = std::min(distance, 1e6f);
    struct Callback : b2RayCastCallback {
        uint32_t Mask;
        float Reach;
        std::vector<RaycastHit2D>* Hits;
        // Called once per fixture, so a polygon cut into triangles can add several hits for one
        // collider. A fraction of 0.5 on a reach of 20 is a distance of 10.
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            auto* c = PhysicsWorld2D::Of(fixture);
            if (Accepts(c, Mask))
                Hits->push_back(
                    {{point.x, point.y}, {normal.x, normal.y}, fraction * Reach, Weak<Collider2D>(c)});
            // Returning 1 keeps the ray at full length; returning the fraction would clip it there
            // and lose farther hits.
            return 1;
        }
    } callback;
    callback.Mask = layerMask;
    callback.Reach = reach;
    callback.Hits = &hits;
    glm::vec2 end = origin + d * reach;
    world.World().RayCast(&callback, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.Distance < b.Distance; });
    return hits;
}

std::optional<RaycastHit2D> Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                               uint32_t layerMask) {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(glm::vec2 point, uint32_t layerMask) {
    auto& world = PhysicsWorld2D::Get();
    world.SyncAll();
    std::vector<Collider2D*> found;
    auto& colliders = world.Colliders();
    // Walks backwards so that the last added collider comes first, which OverlapPoint relies on
    // when it takes the front. The cheap filter runs before the fixture test.
    for (auto it = colliders.rbegin(); it != colliders.rend(); ++it)
        if (Accepts(*it, layerMask) && (*it)->OverlapPoint(point))
            found.push_back(*it);
    return found;
}

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, uint32_t layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

void Physics2D::Simulate(float deltaSeconds) { PhysicsWorld2D::Get().Simulate(deltaSeconds); }

glm::vec2 Physics2D::Gravity() {
    b2Vec2 g = PhysicsWorld2D::Get().World().GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(glm::vec2 gravity) {
    PhysicsWorld2D::Get().World().SetGravity(b2Vec2(gravity.x, gravity.y));
}

size_t Physics2D::ColliderCount() { return PhysicsWorld2D::Get().Colliders().size(); }
void Physics2D::Reset() { PhysicsWorld2D::Get().Reset(); }

} // namespace Engine
