/*
 * Lays children out in wrapping rows, each at its own size, while the cell size only feeds the
 * size requests and an estimated grid that sets the start offset. Both layout passes run the same
 * `Place`, which sets both axes and restarts its running totals, so repeating it does not add up.
 * Changing the cell size or spacing marks the layout dirty.
 */
#include "app/widgets/FlowLayoutGroup.h"

#include "engine/render/JsonFields.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Client::UiExtensions {

void FlowLayoutGroup::SetCellSize(glm::vec2 value) {
    if (value == m_CellSize)
        return;
    m_CellSize = value;
    SetDirty();
}

void FlowLayoutGroup::SetSpacing(glm::vec2 value) {
    if (value == m_Spacing)
        return;
    m_Spacing = value;
    SetDirty();
}

// Asks for one cell at least and prefers a roughly square grid. Five children give ceil(sqrt(5)) =
// 3 columns; with cells 100 wide, spacing 10 and no padding that is 3 * 110 - 10 = 320.
void FlowLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    float columns = std::ceil(std::sqrt(float(RectChildren().size())));
    float pad = Padding().Horizontal();
    SetLayoutInputForAxis(pad + m_CellSize.x, pad + (m_CellSize.x + m_Spacing.x) * columns - m_Spacing.x, -1,
                          0);
}

void FlowLayoutGroup::CalculateLayoutInputVertical() {
    float size = Padding().Vertical() + m_CellSize.y;
    SetLayoutInputForAxis(size, size, -1, 1);
}

void FlowLayoutGroup::Place() {
    const auto& children = RectChildren();
    int n = int(children.size());
    glm::vec2 size = Rect().Size();
    // Counts the cells that fit. One spacing is added because n cells have n - 1 gaps: 320 wide
    // with cell 100 and spacing 10 gives 330 / 110 = 3, and the 0.001 keeps rounding from making
    // it 2. A cell plus spacing of zero or less would break the division, so it counts as
    // unlimited and is capped by the child count below.
    auto fit = [](float available, float cell, float spacing) {
        return cell + spacing <= 0
                   ? INT_MAX
                   : std::max(1, int(std::floor((available + spacing + 0.001f) / (cell + spacing))));
    };
    int across = fit(size.x - Padding().Horizontal(), m_CellSize.x, m_Spacing.x);
    int down = fit(size.y - Padding().Vertical(), m_CellSize.y, m_Spacing.y);
    _cellsPerMainAxis = across;
    _actualCellCountX = std::min(across, n);
    _actualCellCountY = std::min(down, int(std::ceil(float(n) / float(across))));
    // The size of the estimated uniform grid, used only to align the start; the rows below follow
    // the children's real sizes.
    glm::vec2 required{_actualCellCountX * m_CellSize.x + (_actualCellCountX - 1) * m_Spacing.x,
                       _actualCellCountY * m_CellSize.y + (_actualCellCountY - 1) * m_Spacing.y};
    glm::vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};

    _totalWidth = 0;
    _totalHeight = 0;
    _lastMaxHeight = 0;
    for (int i = 0; i < n; ++i) {
        auto& child = *children[size_t(i)];
        glm::vec2 own = child.Size();
        SetChildAlongAxis(child, 0, start.x + _totalWidth, own.x);
        SetChildAlongAxis(child, 1, start.y + _totalHeight, own.y);
        _totalWidth += m_Spacing.x + own.x;
        _lastMaxHeight = std::max(_lastMaxHeight, own.y);
        // A row breaks only before a child, and only when the sum exceeds the width.
        if (i + 1 < n && _totalWidth + m_Spacing.x + children[size_t(i + 1)]->Size().x > size.x) {
            // A finished row is as tall as its tallest child. The last row never gets here, so
            // `_totalHeight` ends as that row's top: after a first row 30 high with spacing 5 it
            // is 35.
            _totalHeight += m_Spacing.y + _lastMaxHeight;
            _totalWidth = 0;
            _lastMaxHeight = 0;
        }
    }
    // `_itemHeight` stands in for the last row, which the total leaves out: 35 with an item height
    // of 40 and no extra gives 75.
    if (_shouldFitContentVertically)
        SetSelfSize(1, _sizeToAddToFitting + _totalHeight + _itemHeight);
}

void FlowLayoutGroup::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    m_CellSize = Vec2(reader, "cell", m_CellSize);
    m_Spacing = Vec2(reader, "spacing", m_Spacing);
    _shouldFitContentVertically = Bool(reader, "fit-height", _shouldFitContentVertically);
    _sizeToAddToFitting = Float(reader, "fit-extra", _sizeToAddToFitting);
    _itemHeight = Float(reader, "item-height", _itemHeight);
}

} // namespace Client::UiExtensions
