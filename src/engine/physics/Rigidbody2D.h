#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace Engine {

class Collider2D;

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

} // namespace Engine
