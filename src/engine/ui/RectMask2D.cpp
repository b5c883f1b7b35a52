/*
 * Accepts or refuses a pointer position by testing it against the mask's rectangle.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

// A reference cast: it throws std::bad_cast if the object has a plain transform.
RectTransform& RectMask2D::Rect() const { return dynamic_cast<RectTransform&>(GetTransform()); }
bool RectMask2D::IsRaycastLocationValid(glm::vec2 screenPoint, const EventCamera* camera) const {
    return RectangleContainsScreenPoint(Rect(), screenPoint, camera, -Padding);
}

bool Mask::IsRaycastLocationValid(glm::vec2 screenPoint, const EventCamera* camera) const {
    auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
    // Without a rectangle there is nothing to test, so the point is accepted.
    return !rect || RectangleContainsScreenPoint(*rect, screenPoint, camera);
}

void Mask::SetShowMaskGraphic(bool show) { _showMaskGraphic = show; }

} // namespace Engine::UI
