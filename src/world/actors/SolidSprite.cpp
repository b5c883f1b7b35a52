/*
 * Clones a loaded ball, puts a texture on it and passes movement either to its rigid body or to a
 * tween, reaching the parts through a layout bound on first use.
 */
#include "world/actors/SolidSprite.h"

#include "framework/scene/PhysicalTwinerUtility.h"
#include "layouts/MediaAndAreas.h"

#include "engine/core/Errors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace Client::Physicals {

using Layouts::Common::Physicals::SolidSprite::SolidSpriteLayout;

SolidSprite::SolidSprite(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

/// A copy binds its own object when it is first asked for a picture.
SolidSprite::SolidSprite(const SolidSprite& other) : CloneableWrapper(other) {}

SolidSprite::~SolidSprite() = default;

Engine::Ref<SolidSprite> SolidSprite::Spawn(Engine::Ref<Engine::Texture> texture) {
    auto copy = Engine::Cast<SolidSprite>(CloneInstantiate());
    copy->SetImage(std::move(texture));
    return copy;
}

// The copy constructor leaves the layout empty, so a clone binds to its own scene node and never
// to the master's parts.
SolidSpriteLayout& SolidSprite::Layout() {
    if (!_layout)
        _layout = std::make_unique<SolidSpriteLayout>(SceneNode());
    return *_layout;
}

void SolidSprite::SetImage(Engine::Ref<Engine::Texture> texture) {
    auto sphere = Layout().Sphere.Lock();
    if (!sphere)
        throw Engine::InvalidOperationError(ToString() + " has no ball to show a picture on");
    // A missing ball throws, but a ball without a material is left as it is.
    if (auto material = sphere->GetMaterial())
        material->SetTexture("_MainTex", std::move(texture));
}

// Being const, this does not bind the layout, and answers false until another call has. Copies
// from Spawn are already bound through SetImage.
bool SolidSprite::IsKinematic() const {
    auto body = _layout ? _layout->Rigidbody.Lock() : nullptr;
    return body && body->IsKinematic();
}

void SolidSprite::SetIsKinematic(bool kinematic) {
    if (auto body = Layout().Rigidbody.Lock())
        body->SetIsKinematic(kinematic);
}

Engine::Ref<Tech::Flow::Transient> SolidSprite::MoveTo(glm::vec3 position, float milliseconds) {
    // The tween counts in seconds, so 1500 milliseconds become 1.5; linear easing keeps the speed
    // even.
    return Tech::Vexel::Utility::PhysicalTwinerUtility::MoveTo(SceneNode(), position, milliseconds / 1000.0f,
                                                               Engine::EaseType::Linear);
}

void SolidSprite::SetVelocity(glm::vec3 velocity) {
    if (auto body = Layout().Rigidbody.Lock())
        body->SetVelocity(velocity);
}

} // namespace Client::Physicals
