/*
 * Holds the settings of a 3D rigidbody and passes them on to the bodies that PhysicsWorld builds
 * for the colliders. The setters for mass, gravity and kinematic store the value and then rebuild,
 * since MakeBody reads the fields; velocity and force go straight to a live body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {
/// The colliders whose bodies depend on this rigidbody: those on its object.
void RebuildColliders(Rigidbody& body) {
    if (auto* owner = body.OwnerOrNull())
        for (auto* collider : owner->GetComponents<Collider>())
            PhysicsWorld::Get().Rebuild(*collider);
}
btRigidBody* BodyOf(const Rigidbody& body) {
    auto* owner = body.OwnerOrNull();
    auto* collider = owner ? owner->GetComponent<Collider>() : nullptr;
    return collider ? btRigidBody::upcast(collider->Body()) : nullptr;
}
} // namespace

// The pending velocity is not copied, so a copy starts at rest.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Cloneable<Rigidbody, Component>(other), _isKinematic(other._isKinematic),
      _useGravity(other._useGravity), _mass(other._mass) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetIsKinematic(bool kinematic) {
    _isKinematic = kinematic;
    RebuildColliders(*this);
}
void Rigidbody::SetUseGravity(bool gravity) {
    _useGravity = gravity;
    RebuildColliders(*this);
}
void Rigidbody::SetMass(float mass) {
    // Bullet takes a mass of 0 to mean a body that cannot be moved. The throw comes before
    // anything is changed.
    if (mass <= 0)
        throw InvalidArgumentError("A rigidbody's mass must be above 0");
    _mass = mass;
    RebuildColliders(*this);
}

glm::vec3 Rigidbody::Velocity() const {
    auto* body = BodyOf(*this);
    return body ? PhysicsWorld::ToGlm(body->getLinearVelocity()) : _pendingVelocity;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    // Kept even when there is a body, because MakeBody starts each later dynamic body with it.
    _pendingVelocity = velocity;
    if (auto* body = BodyOf(*this))
        body->setLinearVelocity(PhysicsWorld::ToBt(velocity));
}

void Rigidbody::AddForce(glm::vec3 force) {
    // Without a body the force is lost. Bullet clears forces after each stepSimulation, so a
    // lasting push needs a call before every Simulate.
    if (auto* body = BodyOf(*this))
        body->applyCentralForce(PhysicsWorld::ToBt(force));
}

void Rigidbody::OnEnable() { RebuildColliders(*this); }
void Rigidbody::OnDisable() { RebuildColliders(*this); }

// Only fills the fields, and a missing key keeps its value; bodies take them when next built, as
// on enabling.
void Rigidbody::Read(TemplateReader& reader) {
    const auto& json = reader.Json();
    if (json.contains("kinematic"))
        _isKinematic = json["kinematic"].get<bool>();
    if (json.contains("gravity"))
        _useGravity = json["gravity"].get<bool>();
    if (json.contains("mass"))
        _mass = json["mass"].get<float>();
}

} // namespace Engine
