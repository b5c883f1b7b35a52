#include "app/widgets/ResizablePopupProperty.h"

#include "app/widgets/UiExtensions.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Client::UIs {

namespace {
/// How much larger one unit of `rect` is than one unit of the canvas it is drawn on.
float ScaleToCanvas(const Engine::UI::RectTransform& rect) {
    const Engine::Transform* top = &Client::UiExtensions::OutermostRect(rect);
    float canvas = top->LossyScale().y;
    return canvas != 0 ? rect.LossyScale().y / canvas : 1.0f;
}
} // namespace

float ResizablePopupProperty::CanvasHeight(const Engine::UI::RectTransform& rect) {
    return rect.GetRect().height * ScaleToCanvas(rect);
}

void ResizablePopupProperty::SetCanvasHeight(Engine::UI::RectTransform& rect, float height) {
    float scale = ScaleToCanvas(rect);
    rect.SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, scale != 0 ? height / scale : height);
}

ResizablePopupProperty::ResizablePopupProperty(float maxSizeMultiple,
                                               Engine::UI::RectTransform& referenceRect,
                                               Engine::UI::RectTransform& windowRect)
    : ReferenceRect(&referenceRect), WindowRect(&windowRect), MinSize(CanvasHeight(windowRect)),
      MaxSize(MinSize * maxSizeMultiple),
      _whiteSpace(CanvasHeight(windowRect) - CanvasHeight(referenceRect)) {}

void ResizablePopupProperty::Update(bool heightOnly) {
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*WindowRect);
    float height = CanvasHeight(*ReferenceRect) + _whiteSpace;
    if (height < MinSize)
        height = MinSize;
    else if (height > MaxSize)
        height = MaxSize;
    SetCanvasHeight(*WindowRect, height);
    WindowRect->SetAnchoredPosition({0, 0});
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*WindowRect);
    if (!heightOnly)
        throw Engine::NotImplementedError("[ResizablePopupProperty] Width resizing has not been implemented");
}

} // namespace Client::UIs
