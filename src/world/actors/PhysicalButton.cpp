/*
 * Makes a tappable object at a placed object's pose as soon as it is constructed, then keeps its
 * collider list and their layer up to date as colliders are added.
 */
#include "world/actors/PhysicalButton.h"

#include "world/data/RuntimeObjects.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"

namespace Client::Physicals {

PhysicalButton::PhysicalButton(Tech::Vexel::Scope& scope, const EditorWorldData::RuntimeObject& placed,
                               bool faceToInteract)
    : CloneableWrapper(scope), _faceToInteract(faceToInteract), _position(placed.Position()),
      _rotation(placed.Rotation()), _scale(placed.LocalScale()) {}

void PhysicalButton::OnConstructed() {
    CloneableWrapper::OnConstructed();
    // It has nothing to load: its object is made at once where the placed object stands.
    SetState(Tech::Vexel::PhysicalState::Loaded);
    Instantiate(_position, _rotation, _scale);
}

// Rebuilds the whole list, inactive children included, so repeated calls leave no duplicates. If
// the layer name is unknown the index is negative and the objects keep their layers.
void PhysicalButton::TakeColliders() {
    Colliders = SceneNode().GetComponentsInChildren<Engine::Collider>(true);
    int layer = Engine::Layers::NameToLayer("INTERACT");
    for (auto* collider : Colliders)
        if (layer >= 0)
            collider->Owner().SetLayer(layer);
}

} // namespace Client::Physicals
