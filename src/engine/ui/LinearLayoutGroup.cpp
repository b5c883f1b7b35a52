/*
 * Adds up child sizes into a group's minimum, preferred and flexible totals, then shares the
 * group's real size among the children. One pair of routines serves rows and columns: the axis
 * picks width or height, and isVertical tells which way the children run. An axis must be
 * calculated before it is placed, because placement reads the stored totals.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI {

namespace {
struct ChildSizes {
    float Min, Preferred, Flexible;
};

// A child whose size is not controlled reports its current size as both minimum and preferred, so
// it cannot be squeezed. Forced expansion raises flexibility to at least 1: 0 becomes 1, while 3
// stays 3.
ChildSizes SizesOf(RectTransform& child, int axis, bool controlSize, bool forceExpand) {
    if (!controlSize) {
        float size = child.SizeDelta()[axis];
        return {size, size, forceExpand ? 1.0f : 0.0f};
    }
    float flexible = LayoutUtility::GetFlexibleSize(child, axis);
    if (forceExpand)
        flexible = std::max(flexible, 1.0f);
    return {LayoutUtility::GetMinSize(child, axis), LayoutUtility::GetPreferredSize(child, axis), flexible};
}
} // namespace

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    bool control = axis == 0 ? ChildControlWidth : ChildControlHeight;
    bool expand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis crosses the direction of the children: a column on axis 0 gives true !=
    // false, a row on axis 1 gives false != true.
    bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        ChildSizes s = SizesOf(*children[i], axis, control, expand);
        if (alongOtherAxis) {
            // Across the row or column the largest child decides: padding 10 with minimums 30 and
            // 50 gives 60.
            totalMin = std::max(s.Min + combinedPadding, totalMin);
            totalPreferred = std::max(s.Preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(s.Flexible, totalFlexible);
        } else {
            // Along it the children add up, with spacing before each but the first: padding 10,
            // spacing 5 and minimums 30 and 50 give 95.
            totalMin += s.Min + (i > 0 ? Spacing : 0);
            totalPreferred += s.Preferred + (i > 0 ? Spacing : 0);
            totalFlexible += s.Flexible;
        }
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = Rect().Size()[axis];
    bool control = axis == 0 ? ChildControlWidth : ChildControlHeight;
    bool expand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    // Copied, so that the reversal stays local to this call.
    std::vector<RectTransform*> children = RectChildren();
    if (ReverseArrangement)
        std::reverse(children.begin(), children.end());
    float innerSize = size - (axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    if (alongOtherAxis) {
        for (auto* child : children) {
            ChildSizes s = SizesOf(*child, axis, control, expand);
            // With size 100 and padding 20, a flexible child gets 80 and one that prefers 50 gets
            // 50. A minimum of 90 wins over both and runs into the padding.
            float requiredSpace = std::max(s.Min, std::min(innerSize, s.Flexible > 0 ? size : s.Preferred));
            float start = GetStartOffset(axis, requiredSpace);
            if (control)
                SetChildAlongAxis(*child, axis, start, requiredSpace);
            else
                SetChildAlongAxis(*child, axis,
                                  start + (requiredSpace - child->SizeDelta()[axis]) * alignmentOnAxis);
        }
        return;
    }
    float pos = axis == 0 ? Padding().Left : Padding().Top;
    float itemFlexibleMultiplier = 0;
    float surplus = size - PreferredSize(axis);
    if (surplus > 0) {
        // With nothing flexible the surplus stays empty and the children are aligned as one block.
        // Otherwise it is split by weight: 60 left over and a flexible total of 3 give 20 per
        // unit.
        if (FlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, PreferredSize(axis) -
                                           (axis == 0 ? Padding().Horizontal() : Padding().Vertical()));
        else if (FlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / FlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // The test avoids dividing by zero. With minimum 100, preferred 200 and size 150 the factor is
    // 0.5, so a child between 20 and 60 gets 40. Below the minimum it stays 0 and the children
    // overflow.
    if (MinSize(axis) != PreferredSize(axis))
        minMaxLerp = std::clamp((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)), 0.0f, 1.0f);
    for (auto* child : children) {
        ChildSizes s = SizesOf(*child, axis, control, expand);
        float childSize = s.Min + (s.Preferred - s.Min) * minMaxLerp + s.Flexible * itemFlexibleMultiplier;
        if (control)
            SetChildAlongAxis(*child, axis, pos, childSize);
        else
            SetChildAlongAxis(*child, axis, pos + (childSize - child->SizeDelta()[axis]) * alignmentOnAxis);
        // Advances by the slot, not by the child's own size, which can be smaller when the group
        // does not control it.
        pos += childSize + Spacing;
    }
}

} // namespace Engine::UI
