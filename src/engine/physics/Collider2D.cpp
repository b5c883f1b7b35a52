/*
 * Turns 2D collider settings into Box2D fixtures and keeps PhysicsWorld2D told when a collider
 * comes and goes. Enabling adds the collider to the world; disabling and destroying remove it.
 * Shape setters store the new value first and then ask the world for a rebuild, while Read only
 * stores what a template gives. Each kind's AddFixtures applies the scale and offset itself, and
 * OverlapPoint tests the fixtures on the collider's body.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Errors.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Engine {

namespace {
glm::vec2 ReadVec2(const nlohmann::json& json) {
    // A value of another shape is a mistake in the document: keeping the default would hide it.
    if (!json.is_array() || json.size() != 2)
        throw Error("expected [x, y], not " + json.dump());
    return {json[0].get<float>(), json[1].get<float>()};
}
// Every fixture is a sensor, so Box2D detects its overlaps but does not push bodies apart. The
// definition only points at the shape, which must live until CreateFixture has cloned it.
b2FixtureDef FixtureDef(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    return def;
}
} // namespace

// Only settings are copied. The copy starts with no body and unregistered, so two colliders never
// share one b2Body.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), _offset(other._offset), _isTrigger(other._isTrigger) {}

Collider2D::~Collider2D() {
    // The world lists colliders by plain pointer, so one that is still registered must leave
    // before its memory goes.
    if (_registered)
        PhysicsWorld2D::Get().Remove(*this);
}

// No rebuild is needed: the fixtures are sensors whatever this flag says.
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
    // An object that has moved must be tested where it is now. Sync takes a non-const collider,
    // hence the cast.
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
    // A mirrored object has a negative scale, but half extents must be positive: size 2 at scale
    // -3 gives 3. The offset below keeps its sign, so the box moves to the mirrored side.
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
    // A circle cannot stretch, so the larger axis wins: radius 0.5 at scale (2, 3) becomes 1.5.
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
    // Sums to twice the signed area, positive for a counter-clockwise ring; a unit square gives 2.
    // The ear tests below rely on that winding, which a scale mirrored on one axis flips.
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
            // Another vertex inside or on the edge of the triangle blocks the ear. Points equal to
            // one of its corners are passed over, so duplicates do not block it.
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
            // A sliver leaves the ring too, so clipping can go on past it. Removal gives prev and
            // next new neighbours, so the search starts again.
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

} // namespace Engine
