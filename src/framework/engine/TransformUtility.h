#pragma once

#include <string>

namespace Engine {
class SceneObject;
class Transform;
namespace UI {
class RectTransform;
}
} // namespace Engine

namespace Tech::Vexel {

/// Resetting and copying transforms.
class TransformUtility {
public:
    /// World position zero, world rotation identity, local scale one.
    static void ResetTransform(Engine::Transform& transform);
    static void ResetLocalTransform(Engine::Transform& transform);
    /// Under `parent` (keeping the world placement while moving), then reset locally.
    static void ResetLocalTransform(Engine::Transform& transform, Engine::Transform* parent);
    /// World position and rotation, and the local scale.
    static void CopyTransform(const Engine::Transform& source, Engine::Transform& destination);
    /// Pivot, anchored position and size delta, then the transform; anchors stay.
    static void CopyTransform(const Engine::UI::RectTransform& source,
                              Engine::UI::RectTransform& destination);
    static std::string GetFullTransformPath(const Engine::SceneObject& object);
    static std::string GetFullTransformPath(const Engine::Transform& transform);
};

} // namespace Tech::Vexel
