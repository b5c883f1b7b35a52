/*
 * Holds the settings of a 2D rigid body and applies them through its primary collider, the one
 * whose body carries the motion. A change of type or of the enabled state rebuilds the colliders
 * on the object, while velocity and gravity scale are set on the live body. The fields keep the
 * values for when there is no body.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

namespace Engine {

// The first live, enabled collider in component order. Disabling it passes the role to the next,
// so the answer can change between calls.
Collider2D* Rigidbody2D::Primary() const {
    auto* owner = OwnerOrNull();
    if (!owner)
        return nullptr;
    for (const auto& component : owner->Components())
        if (auto* c = dynamic_cast<Collider2D*>(component.Get());
            c && !c->IsDestroyed() && c->IsActiveAndEnabled())
            return c;
    return nullptr;
}

void Rigidbody2D::RebuildColliders() {
    auto* owner = OwnerOrNull();
    if (!owner)
        return;
    // Must be read before the loop destroys the body, as MakeBody starts the new dynamic one from
    // _velocity.
    if (auto* primary = Primary(); primary && primary->_body)
        _velocity = Velocity();
    for (const auto& component : owner->Components())
        if (auto* c = dynamic_cast<Collider2D*>(component.Get()))
            PhysicsWorld2D::Get().Rebuild(*c);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Setting the same type again rebuilds nothing, so touching pairs get no needless exit and
    // enter.
    if (_type == type)
        return;
    _velocity = Velocity();
    _type = type;
    if (type != RigidbodyType2D::Dynamic)
        _velocity = {0, 0};
    RebuildColliders();
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    // Changed in place, without ending contacts. Other types get 0, and the stored scale counts
    // once the body is dynamic.
    if (auto* primary = Primary(); primary && primary->_body)
        primary->_body->SetGravityScale(_type == RigidbodyType2D::Dynamic ? scale : 0);
}

glm::vec2 Rigidbody2D::Velocity() const {
    if (auto* primary = Primary(); primary && primary->_body) {
        b2Vec2 v = primary->_body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return _velocity;
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    _velocity = velocity;
    if (auto* primary = Primary(); primary && primary->_body)
        primary->_body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

// MakeBody asks BodyOwner for an enabled rigid body, so both calls rebuild to switch the colliders
// between solid and sensing.
void Rigidbody2D::OnEnable() { RebuildColliders(); }
void Rigidbody2D::OnDisable() { RebuildColliders(); }

void Rigidbody2D::Read(TemplateReader& reader) {
    const auto& json = reader.Json();
    if (json.contains("bodyType")) {
        std::string type = json["bodyType"].get<std::string>();
        if (type == "dynamic")
            _type = RigidbodyType2D::Dynamic;
        else if (type == "kinematic")
            _type = RigidbodyType2D::Kinematic;
        else if (type == "static")
            _type = RigidbodyType2D::Static;
        else
            reader.Fail("\"bodyType\" is dynamic, kinematic or static, not \"" + type + "\"");
    }
    if (json.contains("gravityScale"))
        _gravityScale = json["gravityScale"].get<float>();
}

} // namespace Engine
