#pragma once

#include "world/actors/Interactable.h"

#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace Client::EditorWorldData {
class RuntimeObject;
}

namespace Client::Physicals {

/// A tappable object with no template, made at a placed object's pose; its colliders are what
/// the child taps. It is always close enough, so tapping it never walks the child.
class PhysicalButton : public Tech::Vexel::CloneableWrapper<PhysicalButton, Interactable> {
public:
    PhysicalButton(Tech::Vexel::Scope& scope, const EditorWorldData::RuntimeObject& placed,
                   bool faceToInteract);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
    float InteractRange() const override { return std::numeric_limits<float>::max(); }
    bool FaceToInteract() const override { return _faceToInteract; }
    bool CanInteract() const override { return IsActive(); }

    /// Adds a collider of that kind; every collider under the object becomes tappable.
    template <class T>
    T& AddCollider() {
        auto& collider = SceneNode().AddComponent<T>();
        TakeColliders();
        return collider;
    }

protected:
    void OnConstructed() override;

private:
    void TakeColliders();
    bool _faceToInteract = true;
    glm::vec3 _position;
    glm::quat _rotation;
    glm::vec3 _scale;
};

} // namespace Client::Physicals
