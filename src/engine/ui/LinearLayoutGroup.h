#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

/// Children in a row or a column: each gets its preferred size, then the free space goes to
/// those that are flexible, or is spread over all of them when forced to expand.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0;
    bool ChildForceExpandWidth = true;
    bool ChildForceExpandHeight = true;
    /// Whether the group sets its children's sizes, or only places them.
    bool ChildControlWidth = true;
    bool ChildControlHeight = true;
    bool ReverseArrangement = false;

protected:
    void Read(TemplateReader& reader) override;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace Engine::UI
