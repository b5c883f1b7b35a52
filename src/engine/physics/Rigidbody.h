#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <memory>

class btRigidBody;

namespace Engine {

/// A simple body: dynamic ones fall and bounce under the physics step; kinematic ones follow
/// their transform and push dynamic ones.
class Rigidbody : public Cloneable<Rigidbody, Component> {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    bool IsKinematic() const noexcept { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const noexcept { return _useGravity; }
    void SetUseGravity(bool gravity);
    float Mass() const noexcept { return _mass; }
    void SetMass(float mass);
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    void AddForce(glm::vec3 force);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Read(TemplateReader& reader) override;

private:
    friend class PhysicsWorld;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _mass = 1.0f;
    glm::vec3 _pendingVelocity{0.0f};
    bool _registered = false;
};

} // namespace Engine
