#pragma once

#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>

namespace Engine {

/// The pose of a scene object relative to its parent: position, rotation and scale.
///
/// The engine is y-up, metres, +z forward, left-handed. World values are derived lazily and
/// cached, so a transform that does not move costs nothing per frame. Scale may be negative
/// (a mirror) or zero (a flattened object); a world-to-local conversion treats a zero axis as
/// collapsing to zero rather than failing.
class Transform : public Cloneable<Transform, Component> {
public:
    Transform() = default;
    Transform(const Transform& other);

    glm::vec3 LocalPosition() const noexcept { return _localPosition; }
    glm::quat LocalRotation() const noexcept { return _localRotation; }
    glm::vec3 LocalScale() const noexcept { return _localScale; }
    void SetLocalPosition(glm::vec3 position);
    void SetLocalRotation(glm::quat rotation);
    void SetLocalScale(glm::vec3 scale);
    /// Local rotation as Euler angles in degrees (z, then x, then y applied).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);
    void SetLocalPose(glm::vec3 position, glm::quat rotation, glm::vec3 scale);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    /// The world scale as far as a scale vector can express it (exact without skew).
    glm::vec3 LossyScale() const;
    glm::vec3 EulerAngles() const;
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    const glm::mat4& LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    /// Rotation only.
    glm::vec3 TransformDirection(glm::vec3 direction) const { return Rotation() * direction; }
    glm::vec3 InverseTransformDirection(glm::vec3 direction) const;
    /// Rotation and scale, no translation.
    glm::vec3 TransformVector(glm::vec3 vector) const;

    /// Turns by Euler angles in degrees, about the own axes or the world's.
    void Rotate(glm::vec3 degrees, bool worldSpace = false);
    void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    void Translate(glm::vec3 offset, bool worldSpace = false);
    /// Turns so that forward points at `target`.
    void LookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));
    /// The rotation whose forward (+z) is `direction` with its up towards `worldUp`; identity for
    /// a zero direction.
    static glm::quat LookRotation(glm::vec3 direction, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform& Child(size_t index) const;
    /// The child-path search of SceneObject::Find.
    Transform* Find(std::string_view path) const;

    /// Rises by one on every change of this transform or an ancestor, so that a reader can
    /// tell whether its cached copy is still good.
    uint64_t Version() const noexcept { return _version; }
    /// Whether the pose changed since the flag was last cleared; renderers clear it.
    bool HasChanged() const noexcept { return _hasChanged; }
    void ClearHasChanged() noexcept { _hasChanged = false; }

protected:
    bool CanDisable() const override { return false; }
    /// Called after the pose of this transform or an ancestor changed.
    virtual void OnPoseChanged() {}
    /// Runs a change of this object's parent, which may change the rectangle it lays out in.
    virtual void ChangeParent(const std::function<void()>& change) { change(); }

private:
    friend class SceneObject;
    friend class TemplateCopier;
    void Invalidate();
    void Refresh() const;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _world{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _dirty = true;
    bool _hasChanged = true;
    uint64_t _version = 1;
};

} // namespace Engine
