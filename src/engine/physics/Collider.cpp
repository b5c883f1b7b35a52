/*
 * Ties scene components to Bullet collision shapes. Enabling a collider adds it to the
 * PhysicsWorld and disabling or destroying it takes it out; the world holds the simulation side,
 * while the classes here hold settings and build shapes from them. Each shape class turns its own
 * fields and a scale into a Bullet shape in MakeShape, and its setters store a value and call
 * ShapeChanged to have the world rebuild. Read fills the same fields from a document without
 * asking for a rebuild. Queries sync the body with the world before they use it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Errors.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
glm::vec3 ReadVec3(const nlohmann::json& json) {
    // A value of another shape is a mistake in the document: keeping the default would hide it.
    if (!json.is_array() || json.size() != 3)
        throw Error("expected [x, y, z], not " + json.dump());
    return {json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
}
// Absolute values keep a mirrored (negative) scale from producing a negative radius.
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
} // namespace

Collider::Collider() = default;

// Copies settings only. The registration, body and shape belong to the original, so a copy has to
// be added to the world in its own right.
Collider::Collider(const Collider& other)
    : Component(other), _center(other._center), _isTrigger(other._isTrigger) {}

// The derived part is already gone by now, so removal must not rely on overrides such as
// MakeShape.
Collider::~Collider() {
    if (_registered)
        PhysicsWorld::Get().Remove(*this);
}

// The early return spares a rebuild when nothing changes.
void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger)
        return;
    _isTrigger = trigger;
    ShapeChanged();
}

// The centre is not part of what MakeShape builds, so moving it needs a sync rather than a new
// shape. An unregistered collider just keeps the value.
void Collider::SetCenter(glm::vec3 center) {
    _center = center;
    if (_registered)
        PhysicsWorld::Get().Sync(*this, true);
}

void Collider::ShapeChanged() { PhysicsWorld::Get().Rebuild(*this); }

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Collider::OnDisable() { PhysicsWorld::Get().Remove(*this); }
void Collider::OnDestroy() { PhysicsWorld::Get().Remove(*this); }
void Collider::OnLayerChanged() { PhysicsWorld::Get().Refilter(*this); }

void Collider::Read(TemplateReader& reader) {
    const auto& json = reader.Json();
    if (json.contains("center"))
        _center = ReadVec3(json["center"]);
    if (json.contains("trigger"))
        _isTrigger = json["trigger"].get<bool>();
}

Rigidbody* Collider::AttachedRigidbody() const {
    auto* owner = OwnerOrNull();
    return owner ? owner->GetComponentInParent<Rigidbody>() : nullptr;
}

// Without a body the result is a box of zero size at the centre, in world space if there is an
// owner and as stored if not.
BoundingBox Collider::GetBounds() const {
    if (_body) {
        PhysicsWorld::Get().Sync(const_cast<Collider&>(*this), false);
        btVector3 min, max;
        _shape->getAabb(_body->getWorldTransform(), min, max);
        return BoundingBox::MinMax(PhysicsWorld::ToGlm(min), PhysicsWorld::ToGlm(max));
    }
    glm::vec3 p = OwnerOrNull() ? GetTransform().TransformPoint(_center) : _center;
    return {p, glm::vec3(0)};
}

// Returns the point itself when there is no body, when no contact is reported, or when the point
// touches or lies inside the shape. Callers therefore can't tell these cases apart from the
// result.
glm::vec3 Collider::ClosestPoint(glm::vec3 point) const {
    if (!_body)
        return point;
    auto& world = PhysicsWorld::Get();
    world.Sync(const_cast<Collider&>(*this), false);
    // Distance query from a tiny sphere at the point to this shape.
    btSphereShape probe(1e-4f);
    btCollisionObject probeBody;
    probeBody.setCollisionShape(&probe);
    probeBody.setWorldTransform(btTransform(btQuaternion::getIdentity(), PhysicsWorld::ToBt(point)));
    struct Closest : btCollisionWorld::ContactResultCallback {
        btVector3 Point;
        btScalar Distance = BT_LARGE_FLOAT;
        bool Found = false;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet may pass the pair in either order. The probe is recognised as a sphere with
            // no user pointer; the shape type alone would not do, since this collider may be a
            // sphere too. The point wanted is the one on the other side.
            bool probeIsA = a->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
                            a->getCollisionObject()->getUserPointer() == nullptr;
            btVector3 onShape = probeIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
            // A pair can report several contacts, so the nearest is kept.
            if (cp.getDistance() < Distance) {
                Distance = cp.getDistance();
                Point = onShape;
                Found = true;
            }
            return 0;
        }
    } result;
    // Lets the query report pairs that are apart; otherwise a probe at a distance would yield no
    // contact.
    result.m_closestDistanceThreshold = 1e6f;
    world.World().contactPairTest(&probeBody, _body.get(), result);
    if (!result.Found || result.Distance <= 0)
        return point;
    return PhysicsWorld::ToGlm(result.Point);
}

void BoxCollider::SetSize(glm::vec3 size) {
    _size = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(glm::vec3 scale) const {
    // Bullet takes half extents, which must not be negative: size (2, 1, 1) at scale (-1, 3, 1)
    // gives (1, 1.5, 0.5).
    return std::make_unique<btBoxShape>(PhysicsWorld::ToBt(glm::abs(_size * scale) * 0.5f));
}

void BoxCollider::Read(TemplateReader& reader) {
    Collider::Read(reader);
    if (reader.Json().contains("size"))
        _size = ReadVec3(reader.Json()["size"]);
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(glm::vec3 scale) const {
    return std::make_unique<btSphereShape>(_radius * std::max({scale.x, scale.y, scale.z}));
}

void SphereCollider::Read(TemplateReader& reader) {
    Collider::Read(reader);
    if (reader.Json().contains("radius"))
        _radius = reader.Json()["radius"].get<float>();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    _direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

// The scale along the axis stretches the length, and the larger of the other two widens the
// radius, as the section must stay round. Along y, radius 0.5 and height 2 at scale (2, 3, 1) give
// radius 1 and length 6; Bullet wants the part between the caps, so the cylinder is 4.
std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(glm::vec3 scale) const {
    float radius = 0, length = 0;
    switch (_direction) {
    case 0:
        radius = _radius * MaxAbs(scale.y, scale.z);
        length = _height * std::fabs(scale.x);
        break;
    case 2:
        radius = _radius * MaxAbs(scale.x, scale.y);
        length = _height * std::fabs(scale.z);
        break;
    default:
        radius = _radius * MaxAbs(scale.x, scale.z);
        length = _height * std::fabs(scale.y);
        break;
    }
    // The height includes both caps; a capsule shorter than its width is a sphere.
    float cylinder = std::max(0.0f, length - 2 * radius);
    switch (_direction) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

void CapsuleCollider::Read(TemplateReader& reader) {
    Collider::Read(reader);
    const auto& json = reader.Json();
    if (json.contains("radius"))
        _radius = json["radius"].get<float>();
    if (json.contains("height"))
        _height = json["height"].get<float>();
    if (json.contains("direction"))
        _direction = std::clamp(json["direction"].get<int>(), 0, 2);
}

struct MeshCollider::MeshData {
    std::vector<glm::vec3> Vertices;
    std::vector<uint32_t> Indices;
};

// The copy shares the mesh data. That holds because SetMesh puts a new block in place instead of
// editing the old one, so other copies keep theirs.
MeshCollider::MeshCollider(const MeshCollider& other)
    : Cloneable<MeshCollider, Collider>(other), _mesh(other._mesh), _convex(other._convex) {}

// Both checks run before anything is stored, so a throw leaves the old mesh in use. With 3
// vertices the valid indices are 0 to 2. An empty index list passes and yields an empty shape.
void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0)
        throw InvalidArgumentError("A mesh collider needs whole triangles");
    for (uint32_t index : indices)
        if (index >= vertices.size())
            throw InvalidArgumentError("A mesh collider's index points past its vertices");
    _mesh = std::make_shared<MeshData>(MeshData{std::move(vertices), std::move(indices)});
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    ShapeChanged();
}

namespace {
/// A triangle mesh shape that owns its triangles.
class OwnedTriangleMesh : public btBvhTriangleMeshShape {
public:
    // The base keeps a plain pointer to the triangles and does not free them. Bases are
    // initialised before members, so mesh.get() is read before the move empties it.
    OwnedTriangleMesh(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), _mesh(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> _mesh;
};
} // namespace

// The scale is baked into the vertices, so a new scale needs a new shape. The convex form wraps
// every vertex, even those no triangle uses, but still needs a non-empty index list to get that
// far.
std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(glm::vec3 scale) const {
    if (!_mesh || _mesh->Indices.empty())
        return std::make_unique<btEmptyShape>();
    if (_convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point; the single recalcLocalAabb
        // after the loop is then required.
        for (const auto& v : _mesh->Vertices)
            hull->addPoint(PhysicsWorld::ToBt(v * scale), false);
        hull->recalcLocalAabb();
        return hull;
    }
    // The first flag selects 32-bit indices, so large meshes don't overflow 16 bits; the second
    // stores three floats per vertex.
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    const auto& v = _mesh->Vertices;
    const auto& i = _mesh->Indices;
    for (size_t t = 0; t + 2 < i.size(); t += 3)
        triangles->addTriangle(PhysicsWorld::ToBt(v[i[t]] * scale), PhysicsWorld::ToBt(v[i[t + 1]] * scale),
                               PhysicsWorld::ToBt(v[i[t + 2]] * scale));
    return std::make_unique<OwnedTriangleMesh>(std::move(triangles));
}

} // namespace Engine
