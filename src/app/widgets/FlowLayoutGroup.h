#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {
class TemplateReader;
}

namespace Client::UiExtensions {

/// Places its children left to right in rows, each at its own size, starting a new row when
/// the next child would not fit the group's width; it can then fit its own height to the rows.
class FlowLayoutGroup : public Engine::Cloneable<FlowLayoutGroup, Engine::UI::LayoutGroup> {
public:
    /// Used for the group's size requests and the start offset only; children keep their sizes.
    glm::vec2 CellSize() const { return m_CellSize; }
    void SetCellSize(glm::vec2 value);
    /// The gap between children of a row, and between rows.
    glm::vec2 Spacing() const { return m_Spacing; }
    void SetSpacing(glm::vec2 value);
    /// After a pass, the top of the last row.
    float TotalHeight() const { return _totalHeight; }

    bool _shouldFitContentVertically = true;
    float _sizeToAddToFitting = 0;
    /// Height added for the last row when fitting.
    float _itemHeight = 0;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { Place(); }
    void SetLayoutVertical() override { Place(); }
    void Recalculate() {
        SetLayoutHorizontal();
        SetLayoutVertical();
    }

protected:
    void Read(Engine::TemplateReader& reader) override;

private:
    void Place();

    glm::vec2 m_CellSize{100, 30};
    glm::vec2 m_Spacing{0, 0};
    float _totalHeight = 0;
    float _totalWidth = 0;
    int _cellsPerMainAxis = 0;
    int _actualCellCountX = 0;
    int _actualCellCountY = 0;
    float _lastMaxHeight = 0;
};

} // namespace Client::UiExtensions
