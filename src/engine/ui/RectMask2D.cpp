#include "engine/ui/RectMask2D.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

RectTransform& RectMask2D::Rect() const { return dynamic_cast<RectTransform&>(GetTransform()); }
void RectMask2D::OnEnable() { CanvasSystem::MarkChanged(); }
void RectMask2D::OnDisable() { CanvasSystem::MarkChanged(); }

void Mask::SetShowMaskGraphic(bool show) {
    _showMaskGraphic = show;
    CanvasSystem::MarkChanged();
}
void Mask::OnEnable() { CanvasSystem::MarkChanged(); }
void Mask::OnDisable() { CanvasSystem::MarkChanged(); }

} // namespace Engine::UI
