/*
 * Keeps one Box2D world in step with the scene's 2D colliders and reports their contacts. Simulate
 * pushes changed transforms into the bodies, steps the world, copies the motion of solid dynamic
 * bodies back, and then calls the handlers. Box2D locks its world during a step, so the contact
 * callbacks only count and queue in Queue, and Flush calls the handlers once the step is over.
 * Whether a collider is solid or only senses depends on the Rigidbody2D beside it, and is settled
 * when its body is made.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

PhysicsWorld2D& PhysicsWorld2D::Get() {
    static auto* world = new PhysicsWorld2D();
    return *world;
}

void PhysicsWorld2D::Add(Collider2D& c) {
    if (c._registered)
        return;
    c._registered = true;
    _colliders.push_back(&c);
    MakeBody(c);
}

void PhysicsWorld2D::Remove(Collider2D& c) {
    if (!c._registered)
        return;
    c._registered = false;
    std::erase(_colliders, &c);
    DropBody(c);
}

// Destroying the body ends its contacts and queues their exits, so a pair that still touches
// afterwards is told of an exit and then a new enter.
void PhysicsWorld2D::Rebuild(Collider2D& c) {
    if (!c._registered)
        return;
    DropBody(c);
    MakeBody(c);
}

void PhysicsWorld2D::Sync(Collider2D& c, bool force) {
    if (!c._body)
        return;
    auto& t = c.GetTransform();
    if (!force && t.Version() == c._syncedVersion)
        return;
    c._syncedVersion = t.Version();
    glm::vec3 s = t.LossyScale();
    glm::vec2 scale{std::max(std::fabs(s.x), 1e-4f), std::max(std::fabs(s.y), 1e-4f)};
    // The fixtures are made at a given scale, so a new scale needs new fixtures. MakeBody stores
    // the scale before it calls Sync, which ends the recursion.
    if (std::fabs(scale.x - c._syncedScale.x) > 1e-5f || std::fabs(scale.y - c._syncedScale.y) > 1e-5f) {
        Rebuild(c);
        return;
    }
    glm::vec3 p = t.Position();
    glm::vec3 e = t.EulerAngles();
    c._body->SetTransform(b2Vec2(p.x, p.y), glm::radians(e.z));
}

void PhysicsWorld2D::SyncAll() {
    auto colliders = _colliders;
    for (auto* c : colliders)
        Sync(*c, false);
}

void PhysicsWorld2D::Simulate(float dt) {
    SyncAll();
    // One step covers the whole of dt, with 8 velocity and 3 position iterations. A dt of 0 still
    // moves the world on by 0.0001 s.
    _world.Step(std::max(dt, 1e-4f), 8, 3);
    // Dynamic bodies move their objects; the transform's new version is theirs.
    auto colliders = _colliders;
    for (auto* c : colliders) {
        // The body type alone does not decide: a collider without a rigid body also has a dynamic
        // body, and IsSolid keeps that one from moving its object.
        if (!c->_body || c->_body->GetType() != b2_dynamicBody || !IsSolid(*c))
            continue;
        auto& t = c->GetTransform();
        b2Vec2 p = c->_body->GetPosition();
        glm::vec3 position = t.Position();
        // The 2D world knows neither depth nor tilt, so z here and the x and y angles below keep
        // the object's own values.
        t.SetPosition({p.x, p.y, position.z});
        glm::vec3 e = t.EulerAngles();
        t.SetEulerAngles({e.x, e.y, glm::degrees(c->_body->GetAngle())});
        c->_syncedVersion = t.Version();
    }
    // Comes last, so handlers see the objects where this step has put them.
    Flush();
}

Rigidbody2D* PhysicsWorld2D::BodyOwner(const Collider2D& c) {
    auto* owner = c.OwnerOrNull();
    if (!owner)
        return nullptr;
    auto* rb = owner->GetComponent<Rigidbody2D>();
    return rb && rb->Enabled() && !rb->IsDestroyed() ? rb : nullptr;
}

Collider2D* PhysicsWorld2D::Of(b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(f->GetBody()->GetUserData().pointer) : nullptr;
}

void PhysicsWorld2D::Reset() {
    auto colliders = _colliders;
    for (auto* c : colliders)
        Remove(*c);
    // Removing the bodies above may have queued exits, so the queue is emptied after them.
    _events.clear();
    _contacts.clear();
}

void PhysicsWorld2D::MakeBody(Collider2D& c) {
    b2BodyDef def;
    // Box2D pairs only bodies of which one is dynamic. A collider without a rigid body is a
    // weightless dynamic body of sensors placed from its transform, so it is never pushed.
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    // A sleeping body does not look for new contacts, and SetTransform does not wake it, so a
    // sensor moved by its transform could miss a touch.
    def.allowSleep = false;
    Rigidbody2D* rb = BodyOwner(c);
    bool primary = rb && rb->Primary() == &c;
    if (rb) {
        if (rb->BodyType() == RigidbodyType2D::Static)
            def.type = b2_staticBody;
        else if (rb->BodyType() == RigidbodyType2D::Kinematic || !primary)
            def.type = b2_kinematicBody;
        else {
            def.gravityScale = rb->GravityScale();
            def.linearVelocity = b2Vec2(rb->_velocity.x, rb->_velocity.y);
        }
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c._body = _world.CreateBody(&def);
    glm::vec3 s = c.GetTransform().LossyScale();
    c._syncedScale = {std::max(std::fabs(s.x), 1e-4f), std::max(std::fabs(s.y), 1e-4f)};
    c.AddFixtures(*c._body, c._syncedScale);
    if (IsSolid(c)) {
        for (b2Fixture* f = c._body->GetFixtureList(); f; f = f->GetNext()) {
            f->SetSensor(false);
            f->SetDensity(1);
            f->SetFriction(0.4f);
        }
        // SetDensity leaves the mass as it was until this call. At density 1 a dynamic box of 2 by
        // 3 weighs 6.
        c._body->ResetMassData();
    }
    Sync(c, true);
}

void PhysicsWorld2D::DropBody(Collider2D& c) {
    if (c._body)
        _world.DestroyBody(c._body); // ends its contacts, which may queue exits
    c._body = nullptr;
    // Must come after DestroyBody, whose end callbacks still need the counts: with the entry gone,
    // a count would go from 0 to -1 and no exit would be queued.
    for (auto it = _contacts.begin(); it != _contacts.end();) {
        if (it->first.first == &c || it->first.second == &c)
            it = _contacts.erase(it);
        else
            ++it;
    }
}

void PhysicsWorld2D::Queue(b2Contact* contact, bool begin) {
    auto* a = Of(contact->GetFixtureA());
    auto* b = Of(contact->GetFixtureB());
    if (!a || !b || a->OwnerOrNull() == b->OwnerOrNull())
        return;
    // A collider of several fixtures touches through several contacts: count them, and
    // report the first and the last.
    auto key = a < b ? std::pair<const void*, const void*>(a, b) : std::pair<const void*, const void*>(b, a);
    // A new entry starts at 0. Two fixtures landing on a floor count 1, 2 and queue one enter;
    // leaving, they count 1, 0 and queue one exit.
    int& count = _contacts[key];
    count += begin ? 1 : -1;
    if ((begin && count == 1) || (!begin && count == 0))
        _events.push_back({Weak<Collider2D>(a), Weak<Collider2D>(b), begin});
    if (count <= 0)
        _contacts.erase(key);
}

void PhysicsWorld2D::Flush() {
    // Taken out first, so that events queued by handlers, for instance by removing a collider,
    // wait for the next Flush and do not disturb the loop.
    auto events = std::move(_events);
    _events.clear();
    // Pairs still touching from an earlier step, read before the handlers can change them.
    std::vector<std::pair<Weak<Collider2D>, Weak<Collider2D>>> staying;
    for (const auto& [key, count] : _contacts) {
        auto* a = static_cast<Collider2D*>(const_cast<void*>(key.first));
        auto* b = static_cast<Collider2D*>(const_cast<void*>(key.second));
        // A pair that began in this step gets its enter, not a stay as well. Both orders are
        // tried, as events keep the order of the fixtures and keys that of the addresses.
        bool begun = std::ranges::any_of(events, [&](const Event2D& e) {
            return e.Begin && ((e.A.Get() == a && e.B.Get() == b) || (e.A.Get() == b && e.B.Get() == a));
        });
        if (count > 0 && !begun)
            staying.emplace_back(a, b);
    }
    for (auto& e : events) {
        Collider2D* a = e.A.Get();
        Collider2D* b = e.B.Get();
        if (!a || !b)
            continue;
        bool trigger = a->IsTrigger() || b->IsTrigger();
        Notify(*a, *b, trigger, e.Begin);
        Notify(*b, *a, trigger, e.Begin);
    }
    for (auto& [weakA, weakB] : staying) {
        Collider2D* a = weakA.Get();
        Collider2D* b = weakB.Get();
        // The enter and exit handlers above may have destroyed either collider. Solid pairs are
        // left out, so only triggers hear of a stay.
        if (!a || !b || a->IsDestroyed() || b->IsDestroyed() || !(a->IsTrigger() || b->IsTrigger()))
            continue;
        NotifyStay(*a, *b);
        NotifyStay(*b, *a);
    }
}

void PhysicsWorld2D::NotifyStay(Collider2D& self, Collider2D& other) {
    auto* owner = self.OwnerOrNull();
    if (!owner)
        return;
    for (const auto& component : owner->Components())
        if (auto* handler = dynamic_cast<ICollisionHandler2D*>(component.Get());
            handler && !component->IsDestroyed())
            handler->OnTriggerStay2D(other);
}

void PhysicsWorld2D::Notify(Collider2D& self, Collider2D& other, bool trigger, bool begin) {
    auto* owner = self.OwnerOrNull();
    if (!owner)
        return;
    for (const auto& component : owner->Components()) {
        auto* handler = dynamic_cast<ICollisionHandler2D*>(component.Get());
        if (!handler || component->IsDestroyed())
            continue;
        if (trigger)
            begin ? handler->OnTriggerEnter2D(other) : handler->OnTriggerExit2D(other);
        else
            begin ? handler->OnCollisionEnter2D(other) : handler->OnCollisionExit2D(other);
    }
}

} // namespace Engine
