/*
 * Loads the shine template and hangs it below the object passed in.
 */
#include "world/interactives/Shine.h"

#include "assets/World.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::InteractiveWorld {

Shine::Shine(Engine::SceneObject& parent, Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _parent(&parent) {}

std::optional<Tech::Vexel::Assets::AssetKey> Shine::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::World::Physicals::Environment::Shine);
}

void Shine::PostInstantiate() {
    // The parent is held weakly: if it has gone, the shine is not moved below anything. Parenting
    // precedes the base step, which then sees the final hierarchy.
    if (auto parent = _parent.Lock())
        GetTransform().SetParent(&parent->GetTransform(), true);
    Physical::PostInstantiate();
}

} // namespace Client::InteractiveWorld
