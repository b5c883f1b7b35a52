/*
 * Arranges children in equal cells over four passes that build on each other: the column count
 * gives the width to ask for, the width received gives the row count and so the height, then cells
 * are sized, and last they are placed. Size sums drop one spacing, because n cells have n - 1 gaps
 * between them.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine::UI {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(RectChildren().size());
    int minColumns, preferredColumns;
    if (ConstraintMode == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = ConstraintCount;
    } else if (ConstraintMode == Constraint::FixedRowCount) {
        // The small offset keeps rounding noise from adding a column: 6 children in 3 rows give
        // 1.999 and so 2, while 7 give 2.332 and so 3.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(n / static_cast<float>(ConstraintCount) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a nearly square grid: 10 children have a root of 3.16, which makes 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = Padding().Horizontal();
    SetLayoutInputForAxis(pad + (CellSize.x + Spacing.x) * minColumns - Spacing.x,
                          pad + (CellSize.x + Spacing.x) * preferredColumns - Spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(RectChildren().size());
    int minRows;
    if (ConstraintMode == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(ConstraintCount) - 0.001f));
    } else if (ConstraintMode == Constraint::FixedRowCount) {
        minRows = ConstraintCount;
    } else {
        // Needs the width from the horizontal layout pass. At width 350 without padding, cells of
        // 100 and spacing 10 give 360 / 110, so 3 columns, and 7 children then need 3 rows.
        float width = Rect().Size().x;
        int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + Spacing.x + 0.001f) /
                                                    (CellSize.x + Spacing.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX)));
    }
    float minSpace = Padding().Vertical() + (CellSize.y + Spacing.y) * minRows - Spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    int n = static_cast<int>(children.size());
    // Sizes are set on the horizontal pass, positions on the vertical one, when both are known.
    if (axis == 0) {
        for (auto* child : children) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(CellSize);
        }
        return;
    }
    glm::vec2 size = Rect().Size();
    auto fit = [&](float available, float cell, float spacing) {
        // A cell step of zero or less would break the division, so the line counts as endless; the
        // clamps below cut it back to the number of children.
        return cell + spacing <= 0
                   ? INT_MAX
                   : std::max(
                         1, static_cast<int>(std::floor((available + spacing + 0.001f) / (cell + spacing))));
    };
    int cellCountX, cellCountY;
    if (ConstraintMode == Constraint::FixedColumnCount) {
        cellCountX = ConstraintCount;
        cellCountY = n > cellCountX ? n / cellCountX + (n % cellCountX > 0 ? 1 : 0) : 1;
    } else if (ConstraintMode == Constraint::FixedRowCount) {
        cellCountY = ConstraintCount;
        cellCountX = n > cellCountY ? n / cellCountY + (n % cellCountY > 0 ? 1 : 0) : 1;
    } else {
        cellCountX = fit(size.x - Padding().Horizontal(), CellSize.x, Spacing.x);
        cellCountY = fit(size.y - Padding().Vertical(), CellSize.y, Spacing.y);
    }
    // Relies on the order of the Corner values: odd ones are on the right, the last two at the
    // bottom. LowerRight is 3 and gives 1 and 1.
    int cornerX = static_cast<int>(StartCorner) % 2;
    int cornerY = static_cast<int>(StartCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (Start == StartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the cells really used, so that alignment works on the occupied block. With room
        // for 5 columns and 2 rows, 3 children occupy 3 by 1.
        actualX = std::clamp(cellCountX, 1, std::max(1, n));
        actualY =
            std::clamp(cellCountY, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, n));
        actualX =
            std::clamp(cellCountX, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
    }
    glm::vec2 required(actualX * CellSize.x + (actualX - 1) * Spacing.x,
                       actualY * CellSize.y + (actualY - 1) * Spacing.y);
    glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (Start == StartAxis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors within the occupied columns: with 3 of them, column 0 becomes 2. Rows count from
        // the top, so the lower corners mirror them likewise.
        if (cornerX == 1)
            x = actualX - 1 - x;
        if (cornerY == 1)
            y = actualY - 1 - y;
        SetChildAlongAxis(*children[i], 0, start.x + (CellSize.x + Spacing.x) * x, CellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (CellSize.y + Spacing.y) * y, CellSize.y);
    }
}

} // namespace Engine::UI
