/*
 * Runs a marquee on a rectangle that is wider than its mask. Update checks each frame and starts a
 * coroutine when none is alive; the coroutine resets the label, waits, slides it at constant
 * speed, waits, jumps back and repeats. When either width changes it resets the label and ends, so
 * that Update decides afresh whether scrolling is still needed.
 */
#include "app/widgets/ScrollingPreview.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace Client::UiExtensions {

using Engine::UI::RectTransform;

void ScrollingPreview::Awake() {
    _rect = Engine::Weak<RectTransform>(dynamic_cast<RectTransform*>(&GetTransform()));
}

void ScrollingPreview::Update() {
    auto* rect = _rect.Get();
    auto* mask = _maskingRect.Get();
    if (IsScrolling() || rect == nullptr || mask == nullptr)
        return;
    if (rect->SizeDelta().x <= mask->SizeDelta().x)
        return;
    Engine::Weak<ScrollingPreview> self(this);
    // Held in _scrollCoro, whose state is what IsScrolling reports, so no second slide starts
    // while this one lives.
    _scrollCoro = Engine::New<Tech::Flow::Coroutine>([self] { return self.operator->()->Scroll(); },
                                                     std::string(), true);
}

void ScrollingPreview::OnDestroy() {
    if (IsScrolling())
        _scrollCoro->Delete();
}

void ScrollingPreview::ResetPosition() {
    auto* rect = _rect.Get();
    if (rect == nullptr)
        return;
    rect->SetAnchors(glm::vec2(0, 0.5f), glm::vec2(0, 0.5f));
    // The pivot moves without the label jumping, then the label's left edge goes to the middle
    // of its parent's left side.
    const glm::vec2 newPivot(0, 0.5f);
    // Has to be computed while the old pivot is still set: a label 200 wide with pivot x 0.5 gives
    // a shift of 100 to the left.
    const glm::vec2 shift = rect->SizeDelta() * (rect->Pivot() - newPivot);
    glm::vec3 position = rect->LocalPosition();
    rect->SetLocalPosition(position - glm::vec3(shift, 0));
    rect->SetPivot(newPivot);
    rect->SetAnchoredPosition(glm::vec2(0));
}

Tech::Flow::Routine ScrollingPreview::Scroll() {
    Engine::Weak<ScrollingPreview> self(this);
    ResetPosition();
    co_yield PauseMs;
    auto* rect = _rect.Get();
    auto* mask = _maskingRect.Get();
    if (!self.Get() || rect == nullptr || mask == nullptr)
        co_return;
    const float maskWidth = mask->SizeDelta().x, labelWidth = rect->SizeDelta().x;
    // With a mask of 100, a label of 160 and padding of 4 the target is -56, reached in 2.8
    // seconds at Speed.
    const glm::vec2 target(maskWidth - labelWidth + _rightSidePadding, 0);
    for (;;) {
        // Looked up again on each pass, since either object may be destroyed while the coroutine
        // waits.
        rect = _rect.Get();
        mask = _maskingRect.Get();
        if (rect == nullptr || mask == nullptr)
            co_return;
        if (mask->SizeDelta().x != maskWidth || rect->SizeDelta().x != labelWidth) {
            ResetPosition();
            co_return; // the next frame starts again from the beginning
        }
        const glm::vec2 at = rect->AnchoredPosition();
        const glm::vec2 toward = target - at;
        const float step = Speed * Tech::Flow::Transient::DeltaTimeSeconds();
        const float distance = glm::length(toward);
        // The last step lands exactly on the target; taking that branch at distance zero also
        // avoids a division by zero.
        rect->SetAnchoredPosition(distance <= step ? target : at + toward / distance * step);
        if (glm::length(target - rect->AnchoredPosition()) < 0.1f) {
            co_yield PauseMs;
            if (auto* back = _rect.Get())
                back->SetAnchoredPosition(glm::vec2(0));
            co_yield PauseMs;
        }
        co_yield nullptr;
    }
}

void ScrollingPreview::RemapReferences(Engine::ReferenceRemap& remap) { remap(_maskingRect); }

void ScrollingPreview::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    reader.Reference("mask", _maskingRect);
    _rightSidePadding = Float(reader, "padding", _rightSidePadding);
}

} // namespace Client::UiExtensions
