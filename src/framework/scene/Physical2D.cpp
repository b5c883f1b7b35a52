/*
 * Builds the scene instance of a 2D wrapper and keeps the scope's collider map in step with it:
 * SetColliders fills Colliders and Colliders2DToPhysicals, and Destroy removes the same entries.
 * Collision listening is then attached to the objects owning those colliders. Pointer calls run
 * separately, through the Invoke methods, where AllowMouseInput decides whether a hook is called.
 * The rigid body is fetched on demand and held weakly.
 */
#include "framework/scene/Physical2D.h"

#include "framework/scene/Physical2DExtensions.h"
#include "framework/scene/PhysicalCollisionListener2D.h"

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace Tech::Vexel {

namespace {
// An inactive child is skipped together with everything below it. The root is exempt, so an
// instance that is itself switched off still gets its colliders.
void Collect2D(Engine::SceneObject& object, std::vector<Engine::Collider2D*>& out, bool root) {
    if (!root && !object.ActiveSelf())
        return;
    for (auto* collider : object.GetComponents<Engine::Collider2D>())
        out.push_back(collider);
    for (const auto& child : object.Children())
        Collect2D(*child, out, false);
}
} // namespace

int Physical2D::InteractLayer() {
    // Looked up on the first call and kept from then on. SetColliders treats a negative value as
    // no layer to move to.
    static int layer = Engine::Layers::NameToLayer("2DActivities");
    return layer;
}

Physical2D::Physical2D(Scope& scope) : Physical(scope) {}

Physical2D::Physical2D(Engine::SceneObject& sceneNode, Scope& scope, bool preserveSceneNode)
    : Physical(sceneNode, scope, preserveSceneNode) {}

void Physical2D::InternalInstantiate(std::optional<glm::vec3> position, std::optional<glm::quat> rotation,
                                     std::optional<glm::vec3> scale) {
    // First, so that what the subclass subscribes in PostInstantiate runs after the object is gone.
    Deleted.Add(static_cast<Physical*>(this), &Physical::OnDeletedDestroy);
    auto& instance = CreateInstance(position, rotation, scale);
    SetColliders(true);
    ParentInstance();
    // Replaces the orders the template came with: the root gets 0, its first two children 1 and 2,
    // and the first child of the second child 3.
    Physical2DExtensions::ForceSetSortingLayer(&instance, 0);
    Physical2DExtensions::RegisterLayers(instance);
    PostInstantiate();
    CallInstantiated();
    SetState(PhysicalState::Instantiated);
}

void Physical2D::SetColliders(bool shouldSetLayer) {
    // Starting from an empty list keeps a repeated call from listing a collider twice.
    Colliders.clear();
    if (!HasSceneNode())
        return;
    Collect2D(SceneNode(), Colliders, true);
    auto& scope = GetScope();
    for (auto* collider : Colliders)
        scope.Colliders2DToPhysicals[collider] = Engine::Weak<Physical2D>(this);
    // The move reaches every descendant, including the inactive ones that Collect2D left out.
    if (!IgnoreLayerChange() && shouldSetLayer && InteractLayer() >= 0)
        ChangeAllLayersTo(SceneNode(), InteractLayer());
}

void Physical2D::Destroy() {
    // The pointers serve only as map keys here and are not dereferenced. With the scope gone there
    // is no map to tidy, and the base still does its part.
    if (IsDeleted() && State() == PhysicalState::Instantiated)
        if (auto* scope = _scope.Get())
            for (auto* collider : Colliders)
                scope->Colliders2DToPhysicals.erase(collider);
    Physical::Destroy();
}

void Physical2D::SetListenForCollisions(bool listen) {
    if (listen == _listenForCollisions2D)
        return;
    _listenForCollisions2D = listen;
    if (listen) {
        for (auto* collider : Colliders) {
            auto& owner = collider->Owner();
            // One listener per object: where an object has several colliders, the listener is
            // bound to the first of them in Colliders.
            if (owner.GetComponent<PhysicalCollisionListener2D>())
                continue;
            owner.AddComponent<PhysicalCollisionListener2D>().Initialize(*this, *collider);
        }
    } else if (HasSceneNode()) {
        for (auto* listener : SceneNode().GetComponentsInChildren<PhysicalCollisionListener2D>())
            Engine::SceneObject::Destroy(*listener);
    }
}

void Physical2D::SetRotation(float degrees) {
    // The new rotation replaces the old one whole, so any tilt about x or y is lost; 90 means a
    // quarter turn about z.
    Physical::SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

void Physical2D::SetPosition(glm::vec2 position) { Physical::SetPosition(glm::vec3(position, Position().z)); }

void Physical2D::SetLocalPosition(glm::vec2 position) {
    Physical::SetLocalPosition(glm::vec3(position, LocalPosition().z));
}

void Physical2D::ChangeAllLayersTo(Engine::SceneObject& sceneNode, int layer) {
    sceneNode.SetLayer(layer);
    for (const auto& child : sceneNode.Children())
        ChangeAllLayersTo(*child, layer);
}

void Physical2D::PointerPressed(const PointerFrame&) { InvokeMouseDown(); }

void Physical2D::PointerReleased(const PointerFrame&, bool over) {
    if (over)
        InvokeMouseUp();
    InvokeMouseUpIgnoringRaycast();
}

void Physical2D::PointerHovered(bool over) {
    if (over == _pointerOver)
        return;
    // Stored before the hook runs, so a hook that leads back here with the same value returns at
    // once.
    _pointerOver = over;
    if (over)
        InvokeMouseEnter();
    else
        InvokeMouseExit();
}

void Physical2D::InvokeMouseDown() {
    if (AllowMouseInput)
        OnMouseDown();
}
void Physical2D::InvokeMouseUp() {
    if (AllowMouseInput)
        OnMouseUp();
}
void Physical2D::InvokeMouseEnter() {
    if (AllowMouseInput)
        OnMouseEnter();
}
void Physical2D::InvokeMouseExit() {
    if (AllowMouseInput)
        OnMouseExit();
}
void Physical2D::InvokeMouseUpIgnoringRaycast() {
    if (AllowMouseInput)
        OnMouseUpIgnoringRaycast();
}

Engine::Rigidbody2D* Physical2D::Rigidbody() {
    // The weak reference may still yield a component that the engine has marked destroyed, hence
    // the second test. A missing body is not remembered: the next call searches again, so a body
    // added later is found.
    if (auto* cached = _rigidbody.Get(); cached && !cached->IsDestroyed())
        return cached;
    _rigidbody = {};
    if (HasSceneNode())
        _rigidbody = Engine::Weak<Engine::Rigidbody2D>(SceneNode().GetComponent<Engine::Rigidbody2D>());
    return _rigidbody.Get();
}

void Physical2D::SetKinematic(bool kinematic) {
    auto* body = Rigidbody();
    if (!body)
        throw Engine::NullReferenceError(ToString() + " has no 2D rigid body");
    body->SetKinematic(kinematic);
}

} // namespace Tech::Vexel
