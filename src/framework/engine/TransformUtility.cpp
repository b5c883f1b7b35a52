/*
 * Resets transforms and copies placement between them. Positions and rotations are handled in
 * world or local space depending on the method, but scale is local throughout, so the scale of the
 * parents still shows in the result.
 */
#include "framework/engine/TransformUtility.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tech::Vexel {

void TransformUtility::ResetTransform(Engine::Transform& transform) {
    transform.SetPosition(glm::vec3(0));
    transform.SetRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalScale(glm::vec3(1));
}

void TransformUtility::ResetLocalTransform(Engine::Transform& transform) {
    transform.SetLocalPosition(glm::vec3(0));
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform.SetLocalScale(glm::vec3(1));
}

void TransformUtility::ResetLocalTransform(Engine::Transform& transform, Engine::Transform* parent) {
    // The world placement kept here is overwritten at once by the local reset, so the transform
    // ends at the parent's origin.
    transform.SetParent(parent, true);
    ResetLocalTransform(transform);
}

void TransformUtility::CopyTransform(const Engine::Transform& source, Engine::Transform& destination) {
    destination.SetPosition(source.Position());
    destination.SetRotation(source.Rotation());
    // Under parents scaled 1 and 2, equal local scales still give different world sizes.
    destination.SetLocalScale(source.LocalScale());
}

void TransformUtility::CopyTransform(const Engine::UI::RectTransform& source,
                                     Engine::UI::RectTransform& destination) {
    destination.SetPivot(source.Pivot());
    destination.SetAnchoredPosition(source.AnchoredPosition());
    destination.SetSizeDelta(source.SizeDelta());
    // The casts pick the overload for plain transforms; without them this method would call itself
    // endlessly. Running last, it lets the world position decide the final place.
    CopyTransform(static_cast<const Engine::Transform&>(source),
                  static_cast<Engine::Transform&>(destination));
}

std::string TransformUtility::GetFullTransformPath(const Engine::SceneObject& object) {
    return object.HierarchyPath();
}

std::string TransformUtility::GetFullTransformPath(const Engine::Transform& transform) {
    return transform.Owner().HierarchyPath();
}

} // namespace Tech::Vexel
