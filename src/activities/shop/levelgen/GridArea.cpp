/*
 * Builds the shop's floor as a flat array of cells and offers lookups, straight-line searches and
 * rectangle walks over it. Anchored areas are resolved in two steps: the start comes from an
 * anchor cell plus an offset, and the extent is turned by an orientation, which may make its
 * components negative. Both then go to GridArea::PerformOperationOnCellArea, the one place where a
 * rectangle is cut to the grid, so marking, counting and testing an area visit the same cells. The
 * cells' types are the shared state: a change made through one area is seen by every later query.
 */
#include "activities/shop/levelgen/GridArea.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <string>

namespace Client::Activities::OrvaneMart {

std::string_view ToString(CellType type) {
    switch (type) {
    case CellType::None: return "None";
    case CellType::Walkable: return "Walkable";
    case CellType::GeneratedObstacle: return "GeneratedObstacle";
    case CellType::Blocked: return "Blocked";
    case CellType::Walkway: return "Walkway";
    case CellType::WalkwayCore: return "WalkwayCore";
    case CellType::SetPiece: return "SetPiece";
    }
    return "Unknown";
}

// An empty list of types matches nothing.
bool GridCell::IsOfType(std::span<const CellType> types) const {
    return std::find(types.begin(), types.end(), Type) != types.end();
}

GridArea::GridArea(Engine::SceneObject* origin, int32_t columns, int32_t rows, int32_t index)
    : _index(index), _columns(columns), _rows(rows), _origin(origin) {
    // The move has to come before the cells are filled in, because CalculatePositionInGrid starts
    // from the origin's current position. Each cell keeps the result, so moving the origin later
    // changes Center and AreaBounds but not the stored positions.
    if (origin)
        origin->GetTransform().SetPosition(-Center());
    // A grid without cells is still constructed: HasCells is then false and Cell throws for every
    // index.
    if (rows <= 0 || columns <= 0) {
        Engine::Diagnostics::Report(Engine::Severity::Error, LogCategory,
                                    " Rows or Columns are set to 0. Can't create grid");
        return;
    }
    _cells.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            // Columns lie one after another in the array: with 4 rows, row 1 of column 2 is at 2 *
            // 4 + 1 = 9. Cell uses the same formula, so the two must change together.
            GridCell& cell = _cells[static_cast<size_t>(column) * rows + row];
            cell.Row = row;
            cell.Column = column;
            cell.Position = CalculatePositionInGrid(row, column);
        }
    Engine::Diagnostics::Report(Engine::Severity::Info, LogCategory,
                                " Generated grid with " + std::to_string(rows) + " rows and " +
                                    std::to_string(columns) + " columns");
}

// Halfway between the first and the last cell position, so 5 columns put it 2 units from the
// origin along x. A missing or deleted origin counts as the world's zero point.
glm::vec3 GridArea::Center() const {
    glm::vec3 origin = _origin ? _origin->GetTransform().Position() : glm::vec3(0);
    glm::vec3 far = CalculatePositionInGrid(_rows - 1, _columns - 1);
    return origin + (far - origin) * 0.5f;
}

Engine::BoundingBox GridArea::AreaBounds() const {
    Engine::BoundingBox box;
    box.center = Center();
    // Extents are half sizes, and the size counts whole cells, not the gaps between positions.
    // With 5 columns the positions span 4 units but the box 5, reaching half a cell past the outer
    // ones.
    box.extents = glm::vec3(_columns * CellSize, 10.0f, _rows * CellSize) * 0.5f;
    return box;
}

glm::vec3 GridArea::CalculatePositionInGrid(int32_t row, int32_t column) const {
    glm::vec3 origin = _origin ? _origin->GetTransform().Position() : glm::vec3(0);
    return origin + glm::vec3(column * CellSize, 0, row * CellSize);
}

GridCell& GridArea::Cell(int32_t row, int32_t column) {
    if (!IsRowWithinCellBounds(row) || !IsColumnWithinCellBounds(column))
        throw Engine::InvalidArgumentError("Cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                           ") lies outside the grid");
    return _cells[static_cast<size_t>(column) * _rows + row];
}

const GridCell& GridArea::Cell(int32_t row, int32_t column) const {
    // The cast only reuses the bounds check and lookup; the other overload changes nothing, and
    // the result is const again here.
    return const_cast<GridArea*>(this)->Cell(row, column);
}

int32_t GridArea::ConstrainColumnWithinGrid(int32_t column) const {
    // The inner max keeps the upper bound from dropping below 0 in an empty grid, since std::clamp
    // needs ordered bounds. The 0 returned then is still no valid cell.
    return std::clamp(column, 0, std::max(0, _columns - 1));
}
int32_t GridArea::ConstrainRowWithinGrid(int32_t row) const {
    return std::clamp(row, 0, std::max(0, _rows - 1));
}

// Each axis is clamped on its own, so a diagonal offset past one edge slides along it. An empty
// grid makes Cell throw.
GridCell& GridArea::OffsetFromGridCell(const GridCell& cell, int32_t xOffset, int32_t yOffset) {
    return Cell(ConstrainRowWithinGrid(cell.Row + yOffset), ConstrainColumnWithinGrid(cell.Column + xOffset));
}

void GridArea::PerformOperationOnCellArea(glm::ivec2 start, glm::ivec2 extent,
                                          const CellOperation& operation) {
    if (!HasCells())
        return;
    // The direction comes from the requested extent, not from the shortened one below, whose sign
    // can flip when the area lies wholly outside. A zero extent steps upwards and covers nothing.
    int32_t stepX = extent.x >= 0 ? 1 : -1;
    int32_t stepY = extent.y >= 0 ? 1 : -1;
    int32_t column0 = ConstrainColumnWithinGrid(start.x);
    int32_t row0 = ConstrainRowWithinGrid(start.y);
    // Takes off the extent what clamping the start skipped. A start at column -2 with extent 5
    // becomes column 0 with reach 5 - 2 = 3, so columns 0 to 2 are visited. A start at -5 with
    // extent 3 has reach -2, and the upward loop never runs.
    glm::ivec2 reach = extent + (start - glm::ivec2(column0, row0));
    auto before = [](int32_t i, int32_t end, int32_t step) { return step > 0 ? i < end : i > end; };
    for (int32_t i = 0; before(i, reach.x, stepX); i += stepX) {
        int32_t column = column0 + i;
        // The index moves one way only, so once outside it cannot come back in.
        if (!IsColumnWithinCellBounds(column))
            break;
        for (int32_t j = 0; before(j, reach.y, stepY); j += stepY) {
            int32_t row = row0 + j;
            if (!IsRowWithinCellBounds(row))
                break;
            operation(Cell(row, column));
        }
    }
}

void GridArea::SetCellAreaType(glm::ivec2 start, glm::ivec2 extent, CellType type) {
    PerformOperationOnCellArea(start, extent, [type](GridCell& cell) { cell.Type = type; });
}

// Steps from the cell's stored row and column, and answers null at an edge where Cell would throw.
GridCell* GridArea::CellInDirection(const GridCell& cell, Direction direction) {
    int32_t row = cell.Row, column = cell.Column;
    switch (direction) {
    case Direction::North: ++row; break;
    case Direction::East: ++column; break;
    case Direction::South: --row; break;
    case Direction::West: --column; break;
    }
    if (!IsRowWithinCellBounds(row) || !IsColumnWithinCellBounds(column))
        return nullptr;
    return &Cell(row, column);
}

std::vector<GridCell*> GridArea::NeighbouringCells(const GridCell& cell) {
    std::vector<GridCell*> found;
    for (Direction direction : {Direction::North, Direction::East, Direction::South, Direction::West})
        if (GridCell* next = CellInDirection(cell, direction))
            found.push_back(next);
    return found;
}

SurroundingTable GridArea::GetTypesAroundCell(int32_t row, int32_t column, std::span<const CellType> types,
                                              int32_t& matches, int32_t& orthogonalMatches,
                                              bool includeOutside) const {
    SurroundingTable table{};
    matches = 0;
    orthogonalMatches = 0;
    for (int32_t i = 0; i < SurroundingSquareSize; ++i)
        for (int32_t j = 0; j < SurroundingSquareSize; ++j) {
            // The offsets run from -1 to 1, so table[0][1] is the neighbour to the West and
            // table[1][2] the one to the North.
            int32_t c = column - 1 + i, r = row - 1 + j;
            bool inside = IsColumnWithinCellBounds(c) && IsRowWithinCellBounds(r);
            if (inside) {
                if (Cell(r, c).IsOfType(types)) {
                    table[i][j] = true;
                    ++matches;
                    // True when exactly one of the two indices differs, which leaves out the
                    // centre (neither) and the diagonals (both).
                    if ((c != column) != (r != row))
                        ++orthogonalMatches;
                }
            } else if (includeOutside) {
                // Outside entries count in matches but not in orthogonalMatches. At a corner cell
                // five entries lie outside, so with all four inside cells matching, matches is 9
                // and orthogonalMatches is 2.
                table[i][j] = true;
                ++matches;
            }
        }
    return table;
}

// The output lists are emptied first, also when there are no cells. The pointers lead into _cells,
// which is sized only in the constructor, so writing through them changes the grid itself.
void GridArea::GetAllEdgesExceptBottom(std::vector<GridCell*>& left, std::vector<GridCell*>& right,
                                       std::vector<GridCell*>& top) {
    left.clear();
    right.clear();
    top.clear();
    if (!HasCells())
        return;
    for (int32_t row = 0; row < _rows; ++row) {
        left.push_back(&Cell(row, 0));
        right.push_back(&Cell(row, _columns - 1));
    }
    for (int32_t column = 0; column < _columns; ++column)
        top.push_back(&Cell(_rows - 1, column));
}

std::vector<GridCell*> GridArea::GetAllEdgesExceptBottom() {
    std::vector<GridCell*> edges;
    if (!HasCells())
        return edges;
    for (int32_t row = 0; row < _rows; ++row) {
        edges.push_back(&Cell(row, 0));
        edges.push_back(&Cell(row, _columns - 1));
    }
    // Skips the first and last column, whose top cells the loop above has already added.
    for (int32_t column = 1; column < _columns - 1; ++column)
        edges.push_back(&Cell(_rows - 1, column));
    return edges;
}

bool GridArea::SearchUntilYouFind(std::vector<GridCell*>& path, const GridCell& start, Direction direction,
                                  const CellPredicate& pathPredicate, const CellPredicate& goalPredicate) {
    path.clear();
    const GridCell* at = &start;
    while (true) {
        GridCell* next = CellInDirection(*at, direction);
        if (!next)
            return false;
        // The goal is tested before the path condition, so a goal cell that could not be walked
        // over still ends the search with true. When the search fails, path keeps the cells passed
        // so far.
        if (goalPredicate(*next))
            return true;
        if (!pathPredicate(*next))
            return false;
        path.push_back(next);
        at = next;
    }
}

GridCell& GridAnchoring::GetAnchor(GridArea& grid, GridAnchorType anchor) {
    if (anchor == GridAnchorType::FromBottomRight)
        return grid.Cell(0, grid.Columns() - 1);
    // Free shares this cell with FromBottomLeft. Its coordinate is (0, 0), so an offset from it is
    // itself a grid coordinate.
    return grid.Cell(0, 0);
}

GridCell& CellCoordinate::GetCell(GridArea& grid) const {
    return grid.OffsetFromGridCell(GridAnchoring::GetAnchor(grid, Anchor), Coordinate);
}

// Quarter turns with x as column and y as row: (2, 3) becomes (3, -2) for East, (-2, -3) for South
// and (-3, 2) for West.
glm::ivec2 RotateByDirection(glm::ivec2 value, Direction orientation) {
    switch (orientation) {
    case Direction::North: return value;
    case Direction::East: return {value.y, -value.x};
    case Direction::South: return {-value.x, -value.y};
    case Direction::West: return {-value.y, value.x};
    }
    return value;
}

// Left unclamped so that PerformOperationOnCellArea can see how much of the area lies outside and
// shorten it; a clamped start would move the whole area inwards. From the bottom right of 10
// columns, an offset of -2 gives column 7.
glm::ivec2 CellArea::GetStartCoordinate(GridArea& grid) const {
    return GridAnchoring::GetAnchor(grid, Anchor).ToCoordinate() + StartCoordinate;
}

GridCell& CellArea::GetStartingCell(GridArea& grid) const {
    return grid.OffsetFromGridCell(GridAnchoring::GetAnchor(grid, Anchor), StartCoordinate);
}

// The offset is given in the area's own unturned frame and turned here, matching the turn its
// extent gets later.
void CellArea::Shift(glm::ivec2 offset, Direction orientation) {
    StartCoordinate += RotateByDirection(offset, orientation);
}

// With an amount of 2, an extent of 3 becomes 5 and -3 becomes -5; zero grows upwards.
void CellArea::Expand(glm::ivec2 amount) {
    _area.x += _area.x >= 0 ? amount.x : -amount.x;
    _area.y += _area.y >= 0 ? amount.y : -amount.y;
}

// Moves the start back by the margin and adds it twice to the extent, once for each side. Start
// (4, 4) with extent (2, 2) and margin 1 facing North becomes start (3, 3) with extent (4, 4), so
// cells 3 to 6 surround 4 to 5. This relies on positive extents, and the same orientation must be
// used when the grown area is walked.
CellArea CellArea::Grown(int32_t margin, Direction orientation) const {
    CellArea grown = *this;
    grown.Shift({-margin, -margin}, orientation);
    grown.Expand({2 * margin, 2 * margin});
    return grown;
}

CellArea CellArea::SquareAround(const GridCell& cell, int32_t halfWidth) {
    // The cell's coordinate is already absolute, hence the Free anchor. A half width of 2 starts
    // two cells lower on both axes and covers 5 by 5.
    return CellArea(cell.ToCoordinate(), {1, 1}, GridAnchorType::Free).Grown(halfWidth, Direction::North);
}

// Only the extent is turned; the start stays put, so the area swings around its start cell.
void CellArea::PerformOperationOnArea(GridArea& grid, const GridArea::CellOperation& operation,
                                      Direction orientation) const {
    grid.PerformOperationOnCellArea(GetStartCoordinate(grid), RotateByDirection(_area, orientation),
                                    operation);
}

void CellArea::SetAreaType(GridArea& grid, CellType type, Direction orientation) const {
    PerformOperationOnArea(grid, [type](GridCell& cell) { cell.Type = type; }, orientation);
}

// Cells cut off by the grid's edge are not visited, so an area partly outside is judged by its
// inside cells alone.
bool CellArea::IsAreaOfCellType(GridArea& grid, CellType type, Direction orientation) const {
    bool all = true;
    PerformOperationOnArea(grid, [&](GridCell& cell) { all = all && cell.Type == type; }, orientation);
    return all;
}

int32_t CellArea::HowManyCellTypesInArea(GridArea& grid, CellType type, Direction orientation) const {
    // The span refers to the local parameter, which outlives the call it is passed to.
    return HowManyCellTypesInArea(grid, std::span<const CellType>(&type, 1), orientation);
}

int32_t CellArea::HowManyCellTypesInArea(GridArea& grid, std::span<const CellType> types,
                                         Direction orientation) const {
    int32_t count = 0;
    PerformOperationOnArea(grid, [&](GridCell& cell) { count += cell.IsOfType(types) ? 1 : 0; }, orientation);
    return count;
}

bool CellArea::IsAreaEntirelyWithinGrid(GridArea& grid, Direction orientation) const {
    glm::ivec2 start = GetStartCoordinate(grid);
    // In a grid of 10 columns, a start at column 6 with width 3 has its far corner at 9 and
    // passes; a start at 7 gives 10 and fails.
    glm::ivec2 far = start + RotateByDirection(_area, orientation);
    return grid.AreIndicesWithinCellBounds(start) && grid.AreIndicesWithinCellBounds(far);
}

} // namespace Client::Activities::OrvaneMart
