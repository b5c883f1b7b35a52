#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Engine::UI {

/// A new object with a RectTransform under `parent` (a root of the active scene when null).
Ref<SceneObject> CreateUIObject(std::string name, SceneObject* parent = nullptr);

/// A root object with a screen-space canvas, a ray caster and a canvas scaler set up for a
/// reference resolution matched on height.
Ref<SceneObject> CreateScreenCanvas(std::string name, glm::vec2 referenceResolution);

inline RectTransform& RectOf(SceneObject& object) {
    return dynamic_cast<RectTransform&>(object.GetTransform());
}

} // namespace Engine::UI
