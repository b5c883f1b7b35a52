#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class b2Body;
class b2Fixture;

namespace Engine {

class Collider2D;

struct RaycastHit2D {
    glm::vec2 Point{0.0f};
    glm::vec2 Normal{0.0f};
    float Distance = 0;
    Weak<Collider2D> HitCollider;
    Collider2D* GetCollider() const { return HitCollider.Get(); }
};

/// Implemented by components that want the 2D trigger and collision notifications of the
/// colliders on their own object.
class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    /// Every step after the enter while the pair still touches.
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter2D(Collider2D& other) {}
    virtual void OnCollisionExit2D(Collider2D& other) {}
};

/// The base of the 2D collider kinds, in the x-y plane of their object's world transform.
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    bool IsTrigger() const noexcept { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    glm::vec2 Offset() const noexcept { return _offset; }
    void SetOffset(glm::vec2 offset);
    /// Whether the world point lies inside the shape.
    bool OverlapPoint(glm::vec2 point) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Read(TemplateReader& reader) override;
    /// Adds this collider's fixtures to `body`, with the object's world scale.
    virtual void AddFixtures(b2Body& body, glm::vec2 scale) = 0;
    void ShapeChanged();

private:
    friend class PhysicsWorld2D;
    friend class Rigidbody2D;
    glm::vec2 _offset{0.0f};
    bool _isTrigger = false;
    b2Body* _body = nullptr;
    uint64_t _syncedVersion = 0;
    glm::vec2 _syncedScale{1.0f};
    bool _registered = false;
};

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    glm::vec2 Size() const noexcept { return _size; }
    void SetSize(glm::vec2 size);

protected:
    void AddFixtures(b2Body& body, glm::vec2 scale) override;
    void Read(TemplateReader& reader) override;

private:
    glm::vec2 _size{1.0f};
};

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius);

protected:
    void AddFixtures(b2Body& body, glm::vec2 scale) override;
    void Read(TemplateReader& reader) override;

private:
    float _radius = 0.5f;
};

/// A polygon given by its outline; concave outlines are cut into triangles.
class PolygonCollider2D : public Cloneable<PolygonCollider2D, Collider2D> {
public:
    const std::vector<glm::vec2>& Points() const noexcept { return _points; }
    void SetPoints(std::vector<glm::vec2> points);

protected:
    void AddFixtures(b2Body& body, glm::vec2 scale) override;
    void Read(TemplateReader& reader) override;

private:
    std::vector<glm::vec2> _points;
};

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Makes the 2D colliders of its object solid. A dynamic body falls with gravity, is pushed
/// and moves its object; a kinematic one follows its object's transform and pushes; a static
/// one stays. Colliders without a rigid body only sense (their contacts are still reported).
/// The first collider of the object carries the body; further ones follow the transform.
class Rigidbody2D : public Cloneable<Rigidbody2D, Component> {
public:
    RigidbodyType2D BodyType() const noexcept { return _type; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const noexcept { return _type == RigidbodyType2D::Kinematic; }
    /// Kinematic, or back to dynamic.
    void SetKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    float GravityScale() const noexcept { return _gravityScale; }
    void SetGravityScale(float scale);
    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Read(TemplateReader& reader) override;

private:
    friend class PhysicsWorld2D;
    void RebuildColliders();
    Collider2D* Primary() const;

    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    float _gravityScale = 1;
    glm::vec2 _velocity{0.0f};
};

/// Queries and notifications of the 2D colliders of live scenes.
class Physics2D {
public:
    static std::optional<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 direction, float distance = 1e30f,
                                               uint32_t layerMask = 0xffffffffu);
    static std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance = 1e30f,
                                                uint32_t layerMask = 0xffffffffu);
    /// The colliders that contain the point, topmost (last added) first.
    static std::vector<Collider2D*> OverlapPointAll(glm::vec2 point, uint32_t layerMask = 0xffffffffu);
    static Collider2D* OverlapPoint(glm::vec2 point, uint32_t layerMask = 0xffffffffu);
    /// Moves the bodies to their transforms, steps the dynamic ones and moves their objects,
    /// and raises enter, stay and exit notifications.
    static void Simulate(float deltaSeconds);
    /// (0, -9.81) unless set.
    static glm::vec2 Gravity();
    static void SetGravity(glm::vec2 gravity);
    static size_t ColliderCount();
    static void Reset();
};

} // namespace Engine
