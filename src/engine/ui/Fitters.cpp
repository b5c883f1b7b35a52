/*
 * Carries out the two fitters: one sizes a rectangle to its content's minimum or preferred size,
 * the other derives a side from the other side or both from the parent. Changing a setting only
 * marks the layout for rebuild; the rectangle is resized when layout reaches Fit or UpdateRect.
 * Without an owner or a RectTransform there is nothing to resize and both return early.
 */
#include "engine/ui/Fitters.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <cstring>

namespace Engine::UI {

RectTransform* ContentSizeFitter::WatchedRect() const {
    return OwnerOrNull() ? dynamic_cast<RectTransform*>(&GetTransform()) : nullptr;
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    _fit[0] = mode;
    if (auto* rect = WatchedRect())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    _fit[1] = mode;
    if (auto* rect = WatchedRect())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::Fit(int axis) {
    auto* rect = WatchedRect();
    if (!rect || _fit[axis] == FitMode::Unconstrained)
        return;
    float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
}

RectTransform* AspectRatioFitter::WatchedRect() const {
    return OwnerOrNull() ? dynamic_cast<RectTransform*>(&GetTransform()) : nullptr;
}

void AspectRatioFitter::SetMode(AspectMode mode) {
    _mode = mode;
    if (auto* rect = WatchedRect())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // Written as a negation so that NaN is refused too.
    if (!(ratio > 0))
        throw InvalidArgumentError("An aspect ratio must be above zero");
    _ratio = ratio;
    if (auto* rect = WatchedRect())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

uint64_t AspectRatioFitter::LayoutInputSignature() const {
    auto* rect = WatchedRect();
    if (!rect)
        return 0;
    glm::vec2 values[2] = {rect->ParentRect().Size(), rect->SizeDelta()};
    uint64_t hash = 0;
    // Packs a vector's two floats into one 64-bit number: on a little-endian machine x fills the
    // low half and y the high half, which the mask and the shift below rely on.
    std::memcpy(&hash, &values[0], sizeof hash);
    uint64_t more = 0;
    std::memcpy(&more, &values[1], sizeof more);
    // The driven axis follows the other: only the controlling one is an input.
    return _mode == AspectMode::WidthControlsHeight   ? (hash ^ (more & 0xFFFFFFFFull))
           : _mode == AspectMode::HeightControlsWidth ? (hash ^ (more >> 32))
                                                      : hash;
}

void AspectRatioFitter::UpdateRect() {
    auto* rect = WatchedRect();
    if (!rect)
        return;
    switch (_mode) {
    case AspectMode::None: break;
    case AspectMode::WidthControlsHeight:
        rect->SetSizeWithCurrentAnchors(Axis::Vertical, rect->Size().x / _ratio);
        break;
    case AspectMode::HeightControlsWidth:
        rect->SetSizeWithCurrentAnchors(Axis::Horizontal, rect->Size().y * _ratio);
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        glm::vec2 parent = rect->ParentRect().Size();
        glm::vec2 size(parent.x, parent.x / _ratio);
        // The first try takes the parent's full width. With a 200 by 100 parent and ratio 1 that
        // is 200 by 200, too tall: fitting switches to 100 by 100, enveloping keeps 200 by 200.
        // With a 100 by 200 parent, fitting keeps 100 by 100 and enveloping switches to 200 by
        // 200.
        bool tooTall = size.y > parent.y;
        if ((_mode == AspectMode::FitInParent) == tooTall)
            size = {parent.y * _ratio, parent.y};
        // With the anchors at the parent's corners, the size delta is the difference from the
        // parent's size: 100 by 100 in a 200 by 100 parent gives (-100, 0).
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta(size - parent);
        break;
    }
    }
}

} // namespace Engine::UI
