#pragma once

// Internal to the physics library: the one Bullet world and its bookkeeping.

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Engine {

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Rebuilds the body of a registered collider (its shape, trigger flag or rigidbody changed).
    void Rebuild(Collider& collider);
    void Sync(Collider& collider, bool force);
    void SyncAll();
    void Simulate(float deltaSeconds);
    void Reset();
    /// Which layers each layer meets, by layer.
    uint32_t LayerMask(int layer) const { return _layerMasks.at(static_cast<size_t>(layer)); }
    /// Sets both halves of the matrix and gives every body its new mask.
    void SetLayersMeet(int layer1, int layer2, bool meet);
    /// Adds the collider's body again with the group and mask of its object's layer now.
    void Refilter(Collider& collider);

    btDiscreteDynamicsWorld& World() { return *_world; }
    const std::vector<Collider*>& Colliders() const { return _colliders; }

    static btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
    static glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
    static Collider* ColliderOf(const btCollisionObject* body) {
        return body ? static_cast<Collider*>(body->getUserPointer()) : nullptr;
    }

private:
    PhysicsWorld();
    void MakeBody(Collider& collider);
    void DropBody(Collider& collider);
    void RaiseEvents();

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::vector<Collider*> _colliders;
    std::array<uint32_t, 32> _layerMasks;

    struct Pair {
        Weak<Collider> A, B;
        bool Trigger;
    };
    std::map<std::pair<const void*, const void*>, Pair> _touching;
};

} // namespace Engine
