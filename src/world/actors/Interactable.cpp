/*
 * Gives tappable world objects their default behaviour: events around an interaction, a distance
 * test, a facing rotation and the layer of their colliders. PreInteract and Interact raise their
 * events, and Interact then starts InteractAsync as a coroutine for subclasses to fill in. The
 * player is reached through one static locator function, which is empty until someone assigns it
 * through the reference PlayerLocator returns.
 */
#include "world/actors/Interactable.h"

#include "world/actors/Actor.h"

#include "framework/engine/Extensions.h"
#include "framework/flow/Flow.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace Client::Physicals {

using Tech::Vexel::Physical;

Interactable::Interactable(Tech::Vexel::Scope& scope) : PhysicalAnimationEvent(scope) {}

Interactable::Interactable(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope, bool preserveSceneNode)
    : PhysicalAnimationEvent(sceneNode, scope, preserveSceneNode, true) {}

std::function<Physical*()>& Interactable::PlayerLocator() {
    static std::function<Physical*()> locator;
    return locator;
}

Physical* Interactable::PlayerInScene() {
    auto& locate = PlayerLocator();
    auto* player = locate ? locate() : nullptr;
    return player && !player->IsDeleted() && player->HasSceneNode() ? player : nullptr;
}

glm::vec3 Interactable::InteractionPoint() const { return Position(); }

glm::quat Interactable::InteractRotation() const {
    auto* player = PlayerLocator() ? PlayerLocator()() : nullptr;
    // With no locator or no player there is nothing to look from, so the object's own rotation is
    // used.
    if (!player)
        return Rotation();
    return Engine::Transform::LookRotation(Position() - player->Position());
}

void Interactable::PreInteract(Actor& actor) { OnPreInteract.Raise(actor); }

void Interactable::Interact(Actor& actor) {
    OnInteract.Raise(actor);
    // InteractAsync is virtual, so the member pointer runs the subclass's override. Listeners of
    // OnInteract have been called before it is started.
    NewCoroutine(&Interactable::InteractAsync, this, Engine::Weak<Actor>(&actor));
}

// The default routine finishes at once and doesn't call EndInteraction, so OnInteractEnded is not
// raised from here.
Tech::Flow::Routine Interactable::InteractAsync(Engine::Weak<Actor>) { co_return; }

void Interactable::EndInteraction() { OnInteractEnded.Raise(); }

bool Interactable::IsCloseEnough(const Actor& actor) const { return IsCloseEnough(actor.Position()); }

bool Interactable::IsCloseEnough(glm::vec3 position) const {
    glm::vec3 point = InteractionPoint();
    // The limit is inclusive. With the default range of 1, a position 0.5 away on the ground and 3
    // higher is close enough.
    return Tech::Vexel::Extensions::Distance2D(point, position) <= InteractRange();
}

void Interactable::SetIgnoreRaycast(bool ignore) {
    _ignoreRaycast = ignore;
    SetCollisionLayer(ignore ? IgnoreRaycastLayer() : InteractLayer());
}

void Interactable::SetCollisionLayer(int layer) {
    if (!HasSceneNode())
        return;
    // The list is refreshed before the layer is tested, so a negative layer still updates
    // Colliders but leaves their layers unchanged. Colliders on inactive children are included.
    Colliders = SceneNode().GetComponentsInChildren<Engine::Collider>(true);
    if (layer < 0)
        return;
    for (auto* collider : Colliders)
        collider->Owner().SetLayer(layer);
}

void Interactable::PostInstantiate() {
    PhysicalAnimationEvent::PostInstantiate();
    SetCollisionLayer(InteractLayer());
}

} // namespace Client::Physicals
