#include "engine/physics/Physics2D.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <box2d/box2d.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace Engine {

/// The one Box2D world. Bodies follow their transforms; contacts give the enter and exit
/// notifications.
class PhysicsWorld2D : public b2ContactListener {
public:
    static PhysicsWorld2D& Get() {
        static auto* world = new PhysicsWorld2D();
        return *world;
    }

    void Add(Collider2D& c) {
        if (c._registered)
            return;
        c._registered = true;
        _colliders.push_back(&c);
        MakeBody(c);
    }
    void Remove(Collider2D& c) {
        if (!c._registered)
            return;
        c._registered = false;
        std::erase(_colliders, &c);
        DropBody(c);
    }
    void Rebuild(Collider2D& c) {
        if (!c._registered)
            return;
        DropBody(c);
        MakeBody(c);
    }

    void Sync(Collider2D& c, bool force) {
        if (!c._body)
            return;
        auto& t = c.GetTransform();
        if (!force && t.Version() == c._syncedVersion)
            return;
        c._syncedVersion = t.Version();
        glm::vec3 s = t.LossyScale();
        glm::vec2 scale{std::max(std::fabs(s.x), 1e-4f), std::max(std::fabs(s.y), 1e-4f)};
        if (std::fabs(scale.x - c._syncedScale.x) > 1e-5f || std::fabs(scale.y - c._syncedScale.y) > 1e-5f) {
            Rebuild(c);
            return;
        }
        glm::vec3 p = t.Position();
        glm::vec3 e = t.EulerAngles();
        c._body->SetTransform(b2Vec2(p.x, p.y), glm::radians(e.z));
    }
    void SyncAll() {
        auto colliders = _colliders;
        for (auto* c : colliders)
            Sync(*c, false);
    }

    void Simulate(float dt) {
        SyncAll();
        _world.Step(std::max(dt, 1e-4f), 8, 3);
        // Dynamic bodies move their objects; the transform's new version is theirs.
        auto colliders = _colliders;
        for (auto* c : colliders) {
            if (!c->_body || c->_body->GetType() != b2_dynamicBody || !IsSolid(*c))
                continue;
            auto& t = c->GetTransform();
            b2Vec2 p = c->_body->GetPosition();
            glm::vec3 position = t.Position();
            t.SetPosition({p.x, p.y, position.z});
            glm::vec3 e = t.EulerAngles();
            t.SetEulerAngles({e.x, e.y, glm::degrees(c->_body->GetAngle())});
            c->_syncedVersion = t.Version();
        }
        Flush();
    }

    /// The rigid body that makes this collider solid and carries its body, or null.
    static Rigidbody2D* BodyOwner(const Collider2D& c) {
        auto* owner = c.OwnerOrNull();
        if (!owner)
            return nullptr;
        auto* rb = owner->GetComponent<Rigidbody2D>();
        return rb && rb->Enabled() && !rb->IsDestroyed() ? rb : nullptr;
    }
    static bool IsSolid(const Collider2D& c) { return BodyOwner(c) && !c.IsTrigger(); }

    std::vector<Collider2D*>& Colliders() { return _colliders; }
    static b2Body* BodyOf(const Collider2D& c) { return c._body; }
    b2World& World() { return _world; }

    static Collider2D* Of(b2Fixture* f) {
        return f ? reinterpret_cast<Collider2D*>(f->GetBody()->GetUserData().pointer) : nullptr;
    }

    void Reset() {
        auto colliders = _colliders;
        for (auto* c : colliders)
            Remove(*c);
        _events.clear();
        _contacts.clear();
    }

private:
    PhysicsWorld2D() : _world(b2Vec2(0, -9.81f)) { _world.SetContactListener(this); }

    void MakeBody(Collider2D& c) {
        b2BodyDef def;
        // Box2D pairs only bodies of which one is dynamic. A collider without a rigid body is a
        // weightless dynamic body of sensors placed from its transform, so it is never pushed.
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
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
            c._body->ResetMassData();
        }
        Sync(c, true);
    }
    void DropBody(Collider2D& c) {
        if (c._body)
            _world.DestroyBody(c._body); // ends its contacts, which may queue exits
        c._body = nullptr;
        for (auto it = _contacts.begin(); it != _contacts.end();) {
            if (it->first.first == &c || it->first.second == &c)
                it = _contacts.erase(it);
            else
                ++it;
        }
    }

    void BeginContact(b2Contact* contact) override { Queue(contact, true); }
    void EndContact(b2Contact* contact) override { Queue(contact, false); }
    void Queue(b2Contact* contact, bool begin) {
        auto* a = Of(contact->GetFixtureA());
        auto* b = Of(contact->GetFixtureB());
        if (!a || !b || a->OwnerOrNull() == b->OwnerOrNull())
            return;
        // A collider of several fixtures touches through several contacts: count them, and
        // report the first and the last.
        auto key =
            a < b ? std::pair<const void*, const void*>(a, b) : std::pair<const void*, const void*>(b, a);
        int& count = _contacts[key];
        count += begin ? 1 : -1;
        if ((begin && count == 1) || (!begin && count == 0))
            _events.push_back({Weak<Collider2D>(a), Weak<Collider2D>(b), begin});
        if (count <= 0)
            _contacts.erase(key);
    }
    void Flush() {
        auto events = std::move(_events);
        _events.clear();
        // Pairs still touching from an earlier step, read before the handlers can change them.
        std::vector<std::pair<Weak<Collider2D>, Weak<Collider2D>>> staying;
        for (const auto& [key, count] : _contacts) {
            auto* a = static_cast<Collider2D*>(const_cast<void*>(key.first));
            auto* b = static_cast<Collider2D*>(const_cast<void*>(key.second));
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
            if (!a || !b || a->IsDestroyed() || b->IsDestroyed() || !(a->IsTrigger() || b->IsTrigger()))
                continue;
            NotifyStay(*a, *b);
            NotifyStay(*b, *a);
        }
    }
    static void NotifyStay(Collider2D& self, Collider2D& other) {
        auto* owner = self.OwnerOrNull();
        if (!owner)
            return;
        for (const auto& component : owner->Components())
            if (auto* handler = dynamic_cast<ICollisionHandler2D*>(component.Get());
                handler && !component->IsDestroyed())
                handler->OnTriggerStay2D(other);
    }
    static void Notify(Collider2D& self, Collider2D& other, bool trigger, bool begin) {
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

    struct Event2D {
        Weak<Collider2D> A, B;
        bool Begin;
    };
    b2World _world;
    std::vector<Collider2D*> _colliders;
    std::vector<Event2D> _events;
    std::map<std::pair<const void*, const void*>, int> _contacts;
};

namespace {
glm::vec2 ReadVec2(const nlohmann::json& json) {
    // A value of another shape is a mistake in the document: keeping the default would hide it.
    if (!json.is_array() || json.size() != 2)
        throw Error("expected [x, y], not " + json.dump());
    return {json[0].get<float>(), json[1].get<float>()};
}
b2FixtureDef FixtureDef(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    return def;
}
bool Accepts(Collider2D* c, uint32_t mask) {
    return c && !c->IsDestroyed() && c->IsActiveAndEnabled() && (mask & (1u << c->Owner().Layer())) != 0;
}
} // namespace

Collider2D::Collider2D(const Collider2D& other)
    : Component(other), _offset(other._offset), _isTrigger(other._isTrigger) {}

Collider2D::~Collider2D() {
    if (_registered)
        PhysicsWorld2D::Get().Remove(*this);
}

void Collider2D::SetIsTrigger(bool trigger) { _isTrigger = trigger; }
void Collider2D::SetOffset(glm::vec2 offset) {
    _offset = offset;
    ShapeChanged();
}
void Collider2D::ShapeChanged() { PhysicsWorld2D::Get().Rebuild(*this); }
void Collider2D::OnEnable() { PhysicsWorld2D::Get().Add(*this); }
void Collider2D::OnDisable() { PhysicsWorld2D::Get().Remove(*this); }
void Collider2D::OnDestroy() { PhysicsWorld2D::Get().Remove(*this); }

void Collider2D::Read(TemplateReader& reader) {
    const auto& json = reader.Json();
    if (json.contains("offset"))
        _offset = ReadVec2(json["offset"]);
    if (json.contains("trigger"))
        _isTrigger = json["trigger"].get<bool>();
}

bool Collider2D::OverlapPoint(glm::vec2 point) const {
    if (!_body)
        return false;
    PhysicsWorld2D::Get().Sync(const_cast<Collider2D&>(*this), false);
    for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext())
        if (f->TestPoint(b2Vec2(point.x, point.y)))
            return true;
    return false;
}

void BoxCollider2D::SetSize(glm::vec2 size) {
    _size = size;
    ShapeChanged();
}
void BoxCollider2D::AddFixtures(b2Body& body, glm::vec2 scale) {
    b2PolygonShape box;
    glm::vec2 half = glm::max(glm::abs(_size * scale) * 0.5f, glm::vec2(1e-4f));
    box.SetAsBox(half.x, half.y, b2Vec2(Offset().x * scale.x, Offset().y * scale.y), 0);
    auto def = FixtureDef(box);
    body.CreateFixture(&def);
}
void BoxCollider2D::Read(TemplateReader& reader) {
    Collider2D::Read(reader);
    if (reader.Json().contains("size"))
        _size = ReadVec2(reader.Json()["size"]);
}

void CircleCollider2D::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}
void CircleCollider2D::AddFixtures(b2Body& body, glm::vec2 scale) {
    b2CircleShape circle;
    circle.m_radius = std::max(_radius * std::max(scale.x, scale.y), 1e-4f);
    circle.m_p = b2Vec2(Offset().x * scale.x, Offset().y * scale.y);
    auto def = FixtureDef(circle);
    body.CreateFixture(&def);
}
void CircleCollider2D::Read(TemplateReader& reader) {
    Collider2D::Read(reader);
    if (reader.Json().contains("radius"))
        _radius = reader.Json()["radius"].get<float>();
}

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
    _points = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::AddFixtures(b2Body& body, glm::vec2 scale) {
    if (_points.size() < 3)
        return;
    // Ear clipping keeps concave outlines whole; each ear is a convex fixture.
    std::vector<glm::vec2> ring;
    for (auto p : _points)
        ring.push_back((p + Offset()) * scale);
    float area = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        auto a = ring[i], b = ring[(i + 1) % ring.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0)
        std::reverse(ring.begin(), ring.end());
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    size_t guard = ring.size() * ring.size();
    while (ring.size() >= 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size() && !clipped; ++i) {
            auto prev = ring[(i + ring.size() - 1) % ring.size()], cur = ring[i],
                 next = ring[(i + 1) % ring.size()];
            if (cross(prev, cur, next) <= 1e-9f)
                continue;
            bool empty = true;
            for (auto p : ring)
                if (p != prev && p != cur && p != next && cross(prev, cur, p) >= 0 &&
                    cross(cur, next, p) >= 0 && cross(next, prev, p) >= 0)
                    empty = false;
            if (!empty)
                continue;
            // Box2D welds points closer than its slop and would replace such a sliver with a
            // unit box: leave slivers out.
            bool sliver = glm::distance(prev, cur) < 0.01f || glm::distance(cur, next) < 0.01f ||
                          glm::distance(next, prev) < 0.01f || cross(prev, cur, next) < 1e-5f;
            if (!sliver) {
                b2Vec2 triangle[3] = {{prev.x, prev.y}, {cur.x, cur.y}, {next.x, next.y}};
                b2PolygonShape shape;
                shape.Set(triangle, 3);
                auto def = FixtureDef(shape);
                body.CreateFixture(&def);
            }
            ring.erase(ring.begin() + static_cast<ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped)
            break;
    }
}

void PolygonCollider2D::Read(TemplateReader& reader) {
    Collider2D::Read(reader);
    if (!reader.Json().contains("points"))
        return;
    _points.clear();
    for (const auto& p : reader.Json()["points"])
        _points.push_back(ReadVec2(p));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                uint32_t layerMask) {
    auto& world = PhysicsWorld2D::Get();
    world.SyncAll();
    std::vector<RaycastHit2D> hits;
    float length = glm::length(direction);
    if (length < 1e-8f || !(distance > 0))
        return hits;
    glm::vec2 d = direction / length;
    float reach = std::min(distance, 1e6f);
    struct Callback : b2RayCastCallback {
        uint32_t Mask;
        float Reach;
        std::vector<RaycastHit2D>* Hits;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            auto* c = PhysicsWorld2D::Of(fixture);
            if (Accepts(c, Mask))
                Hits->push_back(
                    {{point.x, point.y}, {normal.x, normal.y}, fraction * Reach, Weak<Collider2D>(c)});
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

Collider2D* Rigidbody2D::Primary() const {
    auto* owner = OwnerOrNull();
    if (!owner)
        return nullptr;
    for (const auto& component : owner->Components())
        if (auto* c = dynamic_cast<Collider2D*>(component.Get());
            c && !c->IsDestroyed() && c->IsActiveAndEnabled())
            return c;
    return nullptr;
}

void Rigidbody2D::RebuildColliders() {
    auto* owner = OwnerOrNull();
    if (!owner)
        return;
    if (auto* primary = Primary(); primary && primary->_body)
        _velocity = Velocity();
    for (const auto& component : owner->Components())
        if (auto* c = dynamic_cast<Collider2D*>(component.Get()))
            PhysicsWorld2D::Get().Rebuild(*c);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (_type == type)
        return;
    _velocity = Velocity();
    _type = type;
    if (type != RigidbodyType2D::Dynamic)
        _velocity = {0, 0};
    RebuildColliders();
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (auto* primary = Primary(); primary && primary->_body)
        primary->_body->SetGravityScale(_type == RigidbodyType2D::Dynamic ? scale : 0);
}

glm::vec2 Rigidbody2D::Velocity() const {
    if (auto* primary = Primary(); primary && primary->_body) {
        b2Vec2 v = primary->_body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return _velocity;
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    _velocity = velocity;
    if (auto* primary = Primary(); primary && primary->_body)
        primary->_body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void Rigidbody2D::OnEnable() { RebuildColliders(); }
void Rigidbody2D::OnDisable() { RebuildColliders(); }

void Rigidbody2D::Read(TemplateReader& reader) {
    const auto& json = reader.Json();
    if (json.contains("bodyType")) {
        std::string type = json["bodyType"].get<std::string>();
        if (type == "dynamic")
            _type = RigidbodyType2D::Dynamic;
        else if (type == "kinematic")
            _type = RigidbodyType2D::Kinematic;
        else if (type == "static")
            _type = RigidbodyType2D::Static;
        else
            reader.Fail("\"bodyType\" is dynamic, kinematic or static, not \"" + type + "\"");
    }
    if (json.contains("gravityScale"))
        _gravityScale = json["gravityScale"].get<float>();
}
size_t Physics2D::ColliderCount() { return PhysicsWorld2D::Get().Colliders().size(); }
void Physics2D::Reset() { PhysicsWorld2D::Get().Reset(); }

} // namespace Engine
