/*
 * Keeps one Bullet world in step with the scene's colliders and tells components when their
 * colliders touch. Each registered collider has one body, whose user pointer leads back to it.
 * Simulate first pushes changed transforms into the bodies, then steps Bullet and writes the poses
 * of dynamic bodies back to their objects. After that it compares the pairs touching now with
 * those of the time before to raise enter, stay and exit calls. Transform versions keep the two
 * directions apart, so a pose written back is not taken for a move made by the scene.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/FastCast.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// A shape needs some size on each axis, so none goes below 0.0001, and the sign is dropped: (-2,
// 0, 1) becomes (2, 0.0001, 1).
glm::vec3 SafeScale(glm::vec3 s) {
    auto fix = [](float v) { return std::max(std::fabs(v), 1e-4f); };
    return {fix(s.x), fix(s.y), fix(s.z)};
}

std::vector<ICollisionHandler*> HandlersOf(Collider& collider) {
    std::vector<ICollisionHandler*> handlers;
    auto* owner = collider.OwnerOrNull();
    if (!owner)
        return handlers;
    for (const auto& component : owner->Components())
        if (auto* handler = FastCast<ICollisionHandler>(component.Get());
            handler && !component->IsDestroyed())
            handlers.push_back(handler);
    // A rigidbody on an ancestor hears the colliders below it too.
    if (auto* body = collider.AttachedRigidbody(); body && &body->Owner() != owner)
        for (const auto& component : body->Owner().Components())
            if (auto* handler = FastCast<ICollisionHandler>(component.Get()))
                handlers.push_back(handler);
    return handlers;
}
} // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    // The collision library makes its pools of touching pairs and their contacts whole at the
    // start, and writes into every slot: 4,096 of each by default, 4.4 MB resident for the few
    // dozen pairs a scene has. Past the pool a pair's memory comes from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    // The dispatcher and the world keep raw pointers to the parts passed in, so each part is made
    // before its user and must outlive it.
    _configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get());
    _world->setGravity(btVector3(0, -9.81f, 0));
    _layerMasks.fill(0xffffffffu);
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider._registered)
        return;
    collider._registered = true;
    _colliders.push_back(&collider);
    MakeBody(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (!collider._registered)
        return;
    collider._registered = false;
    std::erase(_colliders, &collider);
    DropBody(collider);
}

// Does nothing for a collider that is not registered, so a rigidbody can call it for whatever its
// object holds. DropBody forgets the touching pairs, so a pair that still touches afterwards gets
// a new Enter, not a Stay.
void PhysicsWorld::Rebuild(Collider& collider) {
    if (!collider._registered)
        return;
    DropBody(collider);
    MakeBody(collider);
}

void PhysicsWorld::MakeBody(Collider& collider) {
    auto& transform = collider.GetTransform();
    glm::vec3 scale = SafeScale(transform.LossyScale());
    collider._shape = collider.MakeShape(scale);
    collider._syncedScale = scale;
    Rigidbody* rigidbody = collider.AttachedRigidbody();
    // A rigidbody moves only the colliders on its own object. One found on an ancestor leaves this
    // body kinematic, following its transform.
    bool dynamic = rigidbody && rigidbody->IsActiveAndEnabled() && !rigidbody->IsKinematic() &&
                   &rigidbody->Owner() == &collider.Owner();
    if (dynamic) {
        btVector3 inertia(0, 0, 0);
        // Without a local inertia Bullet would never let the body turn, however it is hit.
        collider._shape->calculateLocalInertia(rigidbody->Mass(), inertia);
        btRigidBody::btRigidBodyConstructionInfo info(rigidbody->Mass(), nullptr, collider._shape.get(),
                                                      inertia);
        auto body = std::make_unique<btRigidBody>(info);
        if (!rigidbody->UseGravity())
            body->setGravity(btVector3(0, 0, 0));
        // This is the last value given to SetVelocity, so a velocity set before there was a body
        // takes effect here.
        body->setLinearVelocity(ToBt(rigidbody->_pendingVelocity));
        collider._body = std::move(body);
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, collider._shape.get());
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        collider._body = std::move(body);
    }
    auto* body = collider._body.get();
    // Bullet still finds the contacts of such a body but applies no force for them, so RaiseEvents
    // sees triggers in the same manifolds as solid colliders.
    if (collider.IsTrigger())
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Bullet puts resting bodies to sleep, and a sleeping one ignores forces until it is woken;
    // AddForce does not wake it.
    body->setActivationState(DISABLE_DEACTIVATION);
    body->setUserPointer(&collider);
    int layer = collider.Owner().Layer();
    // The group is the layer's single bit and the mask the layers it meets: layer 3 gives group 8.
    // Bullet tests each body's group against the other's mask, so both must agree.
    _world->addRigidBody(static_cast<btRigidBody*>(body), static_cast<int>(1u << layer),
                         static_cast<int>(LayerMask(layer)));
    // The new body stands at the origin until this places it. The force is needed because the
    // transform's version may be unchanged since the last sync. _syncedScale was set above, so
    // Sync finds no change of scale and does not come back here.
    Sync(collider, true);
}

void PhysicsWorld::DropBody(Collider& collider) {
    if (collider._body) {
        // The world holds a raw pointer to the body and the body one to its shape, so the order is
        // world, body, shape.
        _world->removeRigidBody(static_cast<btRigidBody*>(collider._body.get()));
        // Forget the pairs of this body; their exit is not reported once it is gone.
        for (auto it = _touching.begin(); it != _touching.end();) {
            if (it->first.first == collider._body.get() || it->first.second == collider._body.get())
                it = _touching.erase(it);
            else
                ++it;
        }
    }
    collider._body.reset();
    collider._shape.reset();
}

void PhysicsWorld::Sync(Collider& collider, bool force) {
    if (!collider._body)
        return;
    auto& transform = collider.GetTransform();
    uint64_t version = transform.Version();
    if (!force && version == collider._syncedVersion)
        return;
    collider._syncedVersion = version;
    glm::vec3 scale = SafeScale(transform.LossyScale());
    // The scale is built into the shape, so a change needs a new body. Both sides come from
    // SafeScale: going from 1 to 2 rebuilds, while 1 to -1 or 0 to 0.00005 does not.
    if (glm::any(glm::greaterThan(glm::abs(scale - collider._syncedScale), glm::vec3(1e-5f)))) {
        Rebuild(collider);
        return;
    }
    glm::quat rotation = transform.Rotation();
    // The body's origin lies at the collider's centre, not at the object's position; Simulate
    // takes this offset off again.
    glm::vec3 position = transform.TransformPoint(collider.Center());
    btTransform pose(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(position));
    collider._body->setWorldTransform(pose);
    // Bullet works out a kinematic body's velocity from the difference between these two poses.
    // Setting both makes the move a jump without speed.
    if (auto* rigid = btRigidBody::upcast(collider._body.get()))
        rigid->setInterpolationWorldTransform(pose);
    // Refreshes the bounding box at once, so a query made before the next step finds the body in
    // its new place.
    _world->updateSingleAabb(collider._body.get());
}

void PhysicsWorld::SyncAll() {
    auto colliders = _colliders;
    for (auto* collider : colliders)
        Sync(*collider, false);
}

void PhysicsWorld::Simulate(float deltaSeconds) {
    SyncAll();
    // Runs whole steps of 1/60 s, at most 4 a call, and carries a remainder shorter than a step
    // over. With 0.11 s, 6 steps are due, 4 run and the time of the other 2 is dropped.
    int steps = _world->stepSimulation(deltaSeconds, 4, 1.0f / 60.0f);
    // Dynamic bodies move their objects.
    for (auto* collider : _colliders) {
        auto* rigid = btRigidBody::upcast(collider->_body.get());
        if (!rigid || rigid->isStaticOrKinematicObject())
            continue;
        const btTransform& pose = rigid->getWorldTransform();
        btQuaternion q = pose.getRotation();
        glm::quat rotation(q.w(), q.x(), q.y(), q.z());
        auto& transform = collider->GetTransform();
        transform.SetRotation(rotation);
        // Undoes the centre offset of Sync: with centre (0, 1, 0), scale 2 and no rotation, a body
        // at height 5 puts the object at 3.
        glm::vec3 offset = rotation * (collider->Center() * collider->_syncedScale);
        transform.SetPosition(ToGlm(pose.getOrigin()) - offset);
        // Without this the next Sync would take the body's own motion for a move by the scene and
        // set the pose again.
        collider->_syncedVersion = transform.Version();
    }
    // With no step run the contacts are as they were, and raising events would only repeat the
    // stays. After several steps events are raised once, so a touch that begins and ends among
    // them goes unreported.
    if (steps > 0)
        RaiseEvents();
}

void PhysicsWorld::RaiseEvents() {
    std::map<std::pair<const void*, const void*>, Pair> now;
    int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        auto* manifold = _dispatcher->getManifoldByIndexInternal(i);
        bool touching = false;
        // A manifold can outlast the touch while the bounding boxes still overlap, so its points
        // are checked. Distance is negative when the shapes overlap; a gap of up to 0.001 still
        // counts.
        for (int c = 0; c < manifold->getNumContacts(); ++c)
            if (manifold->getContactPoint(c).getDistance() <= 0.001f)
                touching = true;
        if (!touching)
            continue;
        auto* a = ColliderOf(manifold->getBody0());
        auto* b = ColliderOf(manifold->getBody1());
        if (!a || !b || a->OwnerOrNull() == b->OwnerOrNull())
            continue;
        const void* ka = manifold->getBody0();
        const void* kb = manifold->getBody1();
        // Ordering by address gives a pair the same key whichever way round Bullet lists it; the
        // colliders are swapped along with their bodies.
        if (ka > kb) {
            std::swap(ka, kb);
            std::swap(a, b);
        }
        now[{ka, kb}] = Pair{Weak<Collider>(a), Weak<Collider>(b), a->IsTrigger() || b->IsTrigger()};
    }
    auto previous = std::move(_touching);
    // Stored before any handler runs: a handler may remove or rebuild a collider, and DropBody
    // then edits _touching while the loops below walk their own maps.
    _touching = now;

    // Phase 0 is enter, 1 stay and 2 exit. Solid pairs get no call for a stay.
    auto notify = [](Collider& self, Collider& other, bool trigger, int phase) {
        for (auto* handler : HandlersOf(self)) {
            if (trigger) {
                if (phase == 0)
                    handler->OnTriggerEnter(other);
                else if (phase == 1)
                    handler->OnTriggerStay(other);
                else
                    handler->OnTriggerExit(other);
            } else if (phase != 1) {
                Collision collision{Weak<Collider>(&other), other.GetBounds().center, {0, 1, 0}, {}};
                if (phase == 0)
                    handler->OnCollisionEnter(collision);
                else
                    handler->OnCollisionExit(collision);
            }
        }
    };
    for (auto& [key, pair] : now) {
        // Looked up for each pair, because a handler called for an earlier one may have destroyed
        // a collider.
        Collider* a = pair.A.Get();
        Collider* b = pair.B.Get();
        if (!a || !b)
            continue;
        int phase = previous.contains(key) ? 1 : 0;
        notify(*a, *b, pair.Trigger, phase);
        notify(*b, *a, pair.Trigger, phase);
    }
    for (auto& [key, pair] : previous) {
        if (now.contains(key))
            continue;
        Collider* a = pair.A.Get();
        Collider* b = pair.B.Get();
        if (!a || !b)
            continue;
        notify(*a, *b, pair.Trigger, 2);
        notify(*b, *a, pair.Trigger, 2);
    }
}

void PhysicsWorld::Reset() {
    // Remove erases from _colliders, so the walk needs a copy.
    auto colliders = _colliders;
    for (auto* collider : colliders)
        Remove(*collider);
    _touching.clear();
    _layerMasks.fill(0xffffffffu);
}

// Layers run from 0 to 31. With layers 1 and 3 and meet false, mask 1 loses bit value 8 and mask 3
// loses bit value 2.
void PhysicsWorld::SetLayersMeet(int layer1, int layer2, bool meet) {
    auto set = [&](int a, int b) {
        uint32_t bit = 1u << b;
        _layerMasks.at(static_cast<size_t>(a)) =
            meet ? (_layerMasks[static_cast<size_t>(a)] | bit) : (_layerMasks[static_cast<size_t>(a)] & ~bit);
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Bullet keeps a body's filter from when it was added: add every body again with its mask.
    for (auto* collider : _colliders)
        Refilter(*collider);
}

// Keeps the body, unlike Rebuild, so its velocity and its entries in _touching remain. A pair that
// may still meet goes on as a stay, and one now kept apart gets its exit after the next step.
void PhysicsWorld::Refilter(Collider& collider) {
    auto* body = static_cast<btRigidBody*>(collider._body.get());
    if (!body || !_world)
        return;
    int layer = collider.Owner().Layer();
    _world->removeRigidBody(body);
    _world->addRigidBody(body, static_cast<int>(1u << layer), static_cast<int>(LayerMask(layer)));
}

} // namespace Engine
