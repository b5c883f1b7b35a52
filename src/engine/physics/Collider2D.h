#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

class b2Body;

namespace Engine {

class Collider2D;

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

} // namespace Engine
