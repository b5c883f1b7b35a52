#pragma once

#include "engine/core/BoundingBox.h"

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionShape;
class btCollisionObject;

namespace Engine {

class Rigidbody;

/// The base of the 3D collider kinds. A collider takes part in queries and notifications
/// while it is enabled on an object that is active in a loaded scene.
class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    bool IsTrigger() const noexcept { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    glm::vec3 Center() const noexcept { return _center; }
    void SetCenter(glm::vec3 center);

    /// The world bounds of the shape.
    BoundingBox GetBounds() const;
    /// The point of the collider nearest to `point` (the point itself when inside).
    glm::vec3 ClosestPoint(glm::vec3 point) const;
    /// The rigidbody on this object or an ancestor, if any.
    Rigidbody* AttachedRigidbody() const;

    btCollisionObject* Body() const noexcept { return _body.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Files the body again under its object's new layer, so the layers it meets follow.
    void OnLayerChanged() override;
    void Read(TemplateReader& reader) override;

    /// The shape with the object's world scale applied.
    virtual std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const = 0;
    /// Call when a shape setting changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    glm::vec3 _center{0.0f};
    bool _isTrigger = false;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _body;
    uint64_t _syncedVersion = 0;
    glm::vec3 _syncedScale{1.0f};
    bool _registered = false;
};

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    glm::vec3 Size() const noexcept { return _size; }
    void SetSize(glm::vec3 size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    void Read(TemplateReader& reader) override;

private:
    glm::vec3 _size{1.0f};
};

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    void Read(TemplateReader& reader) override;

private:
    float _radius = 0.5f;
};

/// A capsule along the local y axis (Direction 1), x (0) or z (2).
class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    float Radius() const noexcept { return _radius; }
    float Height() const noexcept { return _height; }
    int Direction() const noexcept { return _direction; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;
    void Read(TemplateReader& reader) override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

/// A triangle mesh, or its convex hull when Convex is set.
class MeshCollider : public Cloneable<MeshCollider, Collider> {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider& other);
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    bool Convex() const noexcept { return _convex; }
    void SetConvex(bool convex);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) const override;

private:
    struct MeshData;
    std::shared_ptr<MeshData> _mesh;
    bool _convex = false;
};

} // namespace Engine
