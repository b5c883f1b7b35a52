#pragma once

#include "framework/engine/GeTransform.h"
#include "framework/flow/Flow.h"

namespace Engine {
class SceneObject;
}

namespace Tech::Vexel {

/// Placement, hierarchy path, layer and renderer operations on a scene object.
class SceneNodeExtensions {
public:
    /// World position and rotation from the record; its scale as local scale when `withScale`.
    static void SetPosition(Engine::SceneObject& object, const GeTransform& transform, bool withScale);
    /// The names from the root down to the object, joined by "/"; empty for no object.
    static std::string GetHierarchyPath(const Engine::SceneObject* object);
    /// The object and every descendant, inactive ones too.
    static void SetLayerRecursively(Engine::SceneObject& object, int layer);
    /// The same, and deleting `trans` (a new transient when none is given) puts every object's
    /// own former layer back.
    static Engine::Ref<Flow::Transient>
    SetLayerRecursivelyWithCache(Engine::SceneObject& object, int layer,
                                 Engine::Ref<Flow::Transient> trans = nullptr);
    /// Every renderer on the object and its active descendants.
    static void ToggleRenderers(Engine::SceneObject& object, bool enabled);
};

} // namespace Tech::Vexel
