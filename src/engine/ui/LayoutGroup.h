#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutWatcher.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Engine::UI {

class RectTransform;

/// The base of components that place their children: it collects the active children that
/// take part, keeps the padding and the alignment of the block of children, and offers the
/// sizes that a derived group computes to the layout above.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup, public LayoutWatcher {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    RectOffset Padding() const noexcept { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const noexcept { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return _totalMin.x; }
    float PreferredWidth() const override { return _totalPreferred.x; }
    float FlexibleWidth() const override { return _totalFlexible.x; }
    float MinHeight() const override { return _totalMin.y; }
    float PreferredHeight() const override { return _totalPreferred.y; }
    float FlexibleHeight() const override { return _totalFlexible.y; }

    RectTransform& Rect() const;
    /// Asks for the layout to run again.
    void SetDirty();

    uint64_t LayoutInputSignature() const override;
    RectTransform* WatchedRect() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    const std::vector<RectTransform*>& RectChildren() const noexcept { return _rectChildren; }
    float MinSize(int axis) const { return _totalMin[axis]; }
    float PreferredSize(int axis) const { return _totalPreferred[axis]; }
    float FlexibleSize(int axis) const { return _totalFlexible[axis]; }
    /// 0 for left or bottom alignment, 0.5 for centre, 1 for right or top... along an axis,
    /// as a fraction of the free space (vertically measured from the top).
    float GetAlignmentOnAxis(int axis) const;
    /// Where a block of `requiredSpaceWithoutPadding` starts along an axis, from the left or
    /// the top, with the padding and the alignment applied.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    /// Places a child from the left (axis 0) or the top (axis 1) edge of this rectangle.
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    void SetChildAlongAxis(RectTransform& child, int axis, float position);
    /// Sets this group's own size on one axis (a group that fits its content).
    void SetSelfSize(int axis, float size);

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _rectChildren;
    glm::vec2 _totalMin{0}, _totalPreferred{0}, _totalFlexible{0};
};

} // namespace Engine::UI
