/*
 * Fits a window's height to a reference rectangle inside it. The constructor records the starting
 * height as the minimum and the space around the reference; each Update measures the reference
 * again, adds that space and clamps the sum.
 */
#include "app/widgets/ResizablePopupProperty.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Client::UIs {

float ResizablePopupProperty::ReferenceHeight() const {
    // Whatever scales the window scales the reference with it; only what lies between the two
    // counts.
    const float window = WindowRect->LossyScale().y;
    const float scale = window != 0 ? ReferenceRect->LossyScale().y / window : 1.0f;
    return ReferenceRect->GetRect().height * scale;
}

// ReferenceHeight reads both pointers, so they must stay declared before _whiteSpace: members are
// initialised in declaration order. A window of 400 around a reference of 300 leaves 100 of space.
ResizablePopupProperty::ResizablePopupProperty(float maxSizeMultiple,
                                               Engine::UI::RectTransform& referenceRect,
                                               Engine::UI::RectTransform& windowRect)
    : ReferenceRect(&referenceRect), WindowRect(&windowRect), MinSize(windowRect.GetRect().height),
      MaxSize(MinSize * maxSizeMultiple), _whiteSpace(MinSize - ReferenceHeight()) {}

void ResizablePopupProperty::Update(bool heightOnly) {
    // The layout must be current before the reference is measured. In the example above with a
    // multiple of 1.5, a reference of 450 gives 550, and one of 700 is held at 600.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*WindowRect);
    float height = ReferenceHeight() + _whiteSpace;
    if (height < MinSize)
        height = MinSize;
    else if (height > MaxSize)
        height = MaxSize;
    WindowRect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, height);
    WindowRect->SetAnchoredPosition({0, 0});
    // The second rebuild lays the content out in the height just set.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*WindowRect);
    if (!heightOnly)
        throw Engine::NotImplementedError("[ResizablePopupProperty] Width resizing has not been implemented");
}

} // namespace Client::UIs
