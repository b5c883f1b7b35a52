/*
 * Builds scene objects ready for UI use: a plain one with a RectTransform, and on top of it a root
 * canvas with its scaler and ray caster.
 */
#include "engine/ui/UIObject.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Engine::UI {

Ref<SceneObject> CreateUIObject(std::string name, SceneObject* parent) {
    auto object = SceneObject::Create(std::move(name), parent);
    object->AddComponent<RectTransform>();
    return object;
}

Ref<SceneObject> CreateScreenCanvas(std::string name, glm::vec2 referenceResolution) {
    auto object = CreateUIObject(std::move(name));
    object->AddComponent<Canvas>();
    auto& scaler = object->AddComponent<CanvasScaler>();
    scaler.UiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.ReferenceResolution = referenceResolution;
    // A match of 1 scales by height alone, so a wider or narrower screen changes the visible width
    // and not the scale.
    scaler.MatchWidthOrHeight = 1;
    object->AddComponent<GraphicRaycaster>();
    return object;
}

} // namespace Engine::UI
