/*
 * Stores a local pose and derives world values from it on demand. Setters that change something go
 * through Invalidate, which marks this transform and all its descendants dirty; the next world
 * read calls Refresh, which pulls the parent's values first and caches the result. World-space
 * setters convert their input into the parent's space and then store it as a local pose. The
 * hierarchy itself belongs to the owning SceneObject, to which parent and child calls are
 * forwarded.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Engine {

namespace {

glm::mat4 Trs(glm::vec3 t, glm::quat r, glm::vec3 s) {
    // Scaling the rotation's columns gives translate * rotate * scale, so a point is scaled first
    // and moved last.
    glm::mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(t, 1.0f);
    return m;
}

/// 1/s per axis, with a collapsed axis mapping to zero instead of infinity.
glm::vec3 SafeReciprocal(glm::vec3 s) {
    glm::vec3 r;
    for (int i = 0; i < 3; ++i)
        r[i] = s[i] == 0.0f ? 0.0f : 1.0f / s[i];
    return r;
}

/// From the local space of a transform's parent into the transform's own local space.
glm::vec3 InverseLocal(glm::vec3 point, glm::vec3 t, glm::quat r, glm::vec3 s) {
    // Undoes Trs in reverse order. The conjugate is the inverse only because stored rotations are
    // normalised. With t.x = 1, no rotation and s.x = 2, x = 5 becomes (5 - 1) / 2 = 2.
    return (glm::conjugate(r) * (point - t)) * SafeReciprocal(s);
}

/// Whether setting `given` would leave `held` as it is: the same rotation, or one whose
/// normalised form is the one held.
bool SameRotation(glm::quat given, glm::quat held) { return given == held || glm::normalize(given) == held; }

constexpr float Degrees = 57.29577951308232f;

float Wrap360(float degrees) {
    // fmod keeps the sign, so -90 becomes 270 after the addition. A tiny negative value plus 360
    // can round to exactly 360, which the last line turns into 0 to keep the range half open.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    return wrapped == 360.0f ? 0.0f : wrapped;
}

} // namespace

// Only the local pose is copied. Cache, version and flags start from their defaults, so the copy
// is dirty and computes its world values under its own parent.
Transform::Transform(const Transform& other)
    : Cloneable(other), _localPosition(other._localPosition), _localRotation(other._localRotation),
      _localScale(other._localScale) {}

// Does not stop at descendants that are already dirty: each change has to raise their versions
// too, or readers comparing versions would miss it.
void Transform::Invalidate() {
    _dirty = true;
    _hasChanged = true;
    ++_version;
    OnPoseChanged();
    if (SceneObject* owner = OwnerOrNull())
        for (auto& child : owner->Children())
            child->GetTransform().Invalidate();
}

void Transform::Refresh() const {
    if (!_dirty)
        return;
    glm::mat4 local = Trs(_localPosition, _localRotation, _localScale);
    if (Transform* parent = Parent()) {
        _world = parent->LocalToWorldMatrix() * local;
        // Rotation is composed from quaternions rather than taken from the matrix, whose columns
        // also carry scale and possibly skew. Normalising stops rounding errors from growing down
        // the hierarchy.
        _worldRotation = glm::normalize(parent->Rotation() * _localRotation);
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

// A write of the pose it already holds is no change: readers that keep copies (a canvas's
// batches) would otherwise build them again though nothing moved.
void Transform::SetLocalPosition(glm::vec3 position) {
    if (position == _localPosition)
        return;
    _localPosition = position;
    Invalidate();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    if (SameRotation(rotation, _localRotation))
        return;
    _localRotation = glm::normalize(rotation);
    Invalidate();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    if (scale == _localScale)
        return;
    _localScale = scale;
    Invalidate();
}

// Stores all three parts behind one Invalidate; separate setters could walk the whole subtree
// three times.
void Transform::SetLocalPose(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    if (position == _localPosition && SameRotation(rotation, _localRotation) && scale == _localScale)
        return;
    _localPosition = position;
    _localRotation = glm::normalize(rotation);
    _localScale = scale;
    Invalidate();
}

namespace {
/// Euler angles in degrees, applied z, then x, then y.
glm::quat FromEuler(glm::vec3 degrees) {
    glm::vec3 r = degrees / Degrees;
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 ToEuler(glm::quat q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[column][row]; the rotation is Ry * Rx * Rz.
    float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart. All of that turn goes into y: angles of (90, 30, 10) read back as about (90, 20,
        // 0), the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * Degrees), Wrap360(y * Degrees), Wrap360(z * Degrees)};
}
} // namespace

glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(FromEuler(degrees)); }

const glm::mat4& Transform::LocalToWorldMatrix() const {
    Refresh();
    return _world;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

glm::quat Transform::Rotation() const {
    Refresh();
    return _worldRotation;
}

glm::vec3 Transform::LossyScale() const {
    // Multiplies per axis and ignores rotations between the levels: x scales of 2 and 3 give 6
    // even if the child is turned.
    glm::vec3 scale = _localScale;
    for (Transform* at = Parent(); at; at = at->Parent())
        scale *= at->_localScale;
    return scale;
}

// Built from each level's inverse, parent first, instead of inverting the cached matrix, which has
// no inverse when an axis is scaled to zero. The result is not cached, so each call walks all
// ancestors.
glm::mat4 Transform::WorldToLocalMatrix() const {
    glm::vec3 inv = SafeReciprocal(_localScale);
    glm::mat4 own = glm::mat4_cast(glm::conjugate(_localRotation));
    own = glm::scale(glm::mat4(1.0f), inv) * own * glm::translate(glm::mat4(1.0f), -_localPosition);
    if (Transform* parent = Parent())
        return own * parent->WorldToLocalMatrix();
    return own;
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    // The recursion brings the point into the parent's space first, so the levels are undone from
    // the root down.
    if (Transform* parent = Parent())
        point = parent->InverseTransformPoint(point);
    return InverseLocal(point, _localPosition, _localRotation, _localScale);
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 direction) const {
    return glm::conjugate(Rotation()) * direction;
}

glm::vec3 Transform::TransformVector(glm::vec3 vector) const {
    // A w of 0 cancels the translation column.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(vector, 0.0f));
}

void Transform::SetPosition(glm::vec3 position) {
    if (Transform* parent = Parent())
        position = parent->InverseTransformPoint(position);
    SetLocalPosition(position);
}

void Transform::SetRotation(glm::quat rotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    if (Transform* parent = Parent())
        rotation = glm::conjugate(parent->Rotation()) * rotation;
    SetLocalRotation(rotation);
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    Transform* parent = Parent();
    // Both conversions use only the parent, so neither depends on this transform's old pose, and
    // one Invalidate covers both changes.
    position = parent ? parent->InverseTransformPoint(position) : position;
    if (parent)
        rotation = glm::conjugate(parent->Rotation()) * rotation;
    if (position == _localPosition && SameRotation(rotation, _localRotation))
        return;
    _localPosition = position;
    _localRotation = glm::normalize(rotation);
    Invalidate();
}

void Transform::Rotate(glm::vec3 degrees, bool worldSpace) {
    glm::quat turn = FromEuler(degrees);
    // Multiplying on the left turns about the world's axes, on the right about the object's own.
    if (worldSpace)
        SetRotation(turn * Rotation());
    else
        SetLocalRotation(_localRotation * turn);
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    glm::quat turn = glm::angleAxis(degrees / Degrees, glm::normalize(axis));
    // Moves the position along the arc and turns the object by the same amount. About the origin
    // and +y, 90 degrees takes (0, 0, 1) to (1, 0, 0). The axis may have any length except zero.
    SetPositionAndRotation(point + turn * (Position() - point), turn * Rotation());
}

void Transform::Translate(glm::vec3 offset, bool worldSpace) {
    // A local offset is rotated but not scaled, so the distance moved does not depend on the
    // object's size.
    SetPosition(Position() + (worldSpace ? offset : TransformDirection(offset)));
}

glm::quat Transform::LookRotation(glm::vec3 direction, glm::vec3 worldUp) {
    if (glm::dot(direction, direction) < 1e-12f)
        return glm::quat(1, 0, 0, 0);
    direction = glm::normalize(direction);
    // An up vector parallel to the direction leaves the roll undefined, so another is substituted:
    // looking along +y with up +y uses +z, and looking along z uses +x.
    if (std::abs(glm::dot(direction, glm::normalize(worldUp))) > 0.99999f)
        worldUp = std::abs(direction.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    return glm::quatLookAtLH(direction, worldUp);
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 direction = target - Position();
    // A target at the object's own position keeps the present rotation; LookRotation would return
    // the identity instead.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    SetRotation(LookRotation(direction, worldUp));
}

// Null for a root, and also for a transform without an owner, which makes its local pose its world
// pose.
Transform* Transform::Parent() const {
    SceneObject* owner = OwnerOrNull();
    SceneObject* parent = owner ? owner->Parent() : nullptr;
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A null parent is passed on as null, and the owner carries out the change.
    Owner().SetParent(parent ? &parent->Owner() : nullptr, worldPositionStays);
}

size_t Transform::ChildCount() const { return Owner().ChildCount(); }

Transform& Transform::Child(size_t index) const { return Owner().Child(index).GetTransform(); }

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = Owner().Find(path);
    return found ? &found->GetTransform() : nullptr;
}

} // namespace Engine
