#pragma once

// Internal to the physics library: the one Box2D world and its bookkeeping.

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <map>
#include <utility>
#include <vector>

namespace Engine {

/// The one Box2D world. Bodies follow their transforms; contacts give the enter and exit
/// notifications.
class PhysicsWorld2D : public b2ContactListener {
public:
    static PhysicsWorld2D& Get();

    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    void Rebuild(Collider2D& c);

    void Sync(Collider2D& c, bool force);
    void SyncAll();

    void Simulate(float dt);

    /// The rigid body that makes this collider solid and carries its body, or null.
    static Rigidbody2D* BodyOwner(const Collider2D& c);
    static bool IsSolid(const Collider2D& c) { return BodyOwner(c) && !c.IsTrigger(); }

    std::vector<Collider2D*>& Colliders() { return _colliders; }
    static b2Body* BodyOf(const Collider2D& c) { return c._body; }
    b2World& World() { return _world; }

    static Collider2D* Of(b2Fixture* f);

    void Reset();

private:
    PhysicsWorld2D() : _world(b2Vec2(0, -9.81f)) { _world.SetContactListener(this); }

    void MakeBody(Collider2D& c);
    void DropBody(Collider2D& c);

    void BeginContact(b2Contact* contact) override { Queue(contact, true); }
    void EndContact(b2Contact* contact) override { Queue(contact, false); }
    void Queue(b2Contact* contact, bool begin);
    void Flush();
    static void NotifyStay(Collider2D& self, Collider2D& other);
    static void Notify(Collider2D& self, Collider2D& other, bool trigger, bool begin);

    struct Event2D {
        Weak<Collider2D> A, B;
        bool Begin;
    };
    b2World _world;
    std::vector<Collider2D*> _colliders;
    std::vector<Event2D> _events;
    std::map<std::pair<const void*, const void*>, int> _contacts;
};

} // namespace Engine
