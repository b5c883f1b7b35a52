/*
 * Fills the cells that are still None with shelving, cuts aisles through the large blocks, and
 * then derives a shelf type and facing for each shelving cell from its neighbours. Generate must
 * run before GetShelves, which reads the finished cell types from the grid. The list of obstacle
 * cells and the connected areas built from it are working state for the cutting loop, and both are
 * brought up to date after a cut before the next one is looked for.
 */
#include "activities/shop/levelgen/ObstacleGenerator.h"

#include "framework/general/Rand.h"

#include <algorithm>

namespace Client::Activities::OrvaneMart {

using Tech::General::Rand;

std::vector<Engine::Ref<ShelfData>> BaseGenerator::GetShelves() const {
    std::vector<Engine::Ref<ShelfData>> shelves;
    for (int32_t row = 0; row < _grid.Rows(); ++row)
        for (int32_t column = 0; column < _grid.Columns(); ++column)
            if (_grid.GetCellType(row, column) == CellType::GeneratedObstacle)
                shelves.push_back(FigureShelfNeeded(row, column));
    return shelves;
}

// The first table index is the column offset and the second the row offset, so c + 1 in the second
// place is north and in the first place east.
Engine::Ref<ShelfData> BaseGenerator::FigureShelfNeeded(int32_t row, int32_t column) const {
    auto shelf = Engine::New<ShelfData>(row, column);
    int32_t matches = 0, orthogonal = 0;
    auto table = _grid.GetTypeAroundCell(row, column, CellType::GeneratedObstacle, matches, orthogonal, true);
    constexpr int32_t c = GridArea::SurroundingSquareSize / 2;
    bool n = table[c][c + 1], s = table[c][c - 1], e = table[c + 1][c], w = table[c - 1][c];
    bool ne = table[c + 1][c + 1], nw = table[c - 1][c + 1], sw = table[c - 1][c - 1];

    auto set = [&](ShelfType type, Direction facing) {
        shelf->Type = type;
        shelf->FacingDirection = facing;
    };
    // The count of 9 includes the cell itself, so it means shelving all round and no shelf type.
    // An End faces away from its one neighbour, and an Edge faces its open side: with north, south
    // and west filled it faces East. Two open sides leave at most 7 matches, which makes a Corner;
    // so do four filled sides with two or more open diagonals. What remains has 8 matches, exactly
    // one open diagonal, and that diagonal picks the facing of the InvertedCorner.
    if (matches == 9)
        set(ShelfType::None, Direction::North);
    else if (orthogonal == 0)
        set(ShelfType::Standalone, Direction::South);
    else if (orthogonal == 1)
        set(ShelfType::End, n   ? Direction::South
                            : s ? Direction::North
                            : e ? Direction::West
                            : w ? Direction::East
                                : Direction::North);
    else if (n && s && !(e && w))
        set(ShelfType::Edge, !e ? Direction::East : Direction::West);
    else if (e && w && !(n && s))
        set(ShelfType::Edge, !s ? Direction::South : Direction::North);
    else if (matches <= 7) {
        Direction facing = !n ? (s && e ? Direction::West : Direction::North)
                              : (e ? Direction::South : (w ? Direction::East : Direction::North));
        set(ShelfType::Corner, facing);
    } else
        set(ShelfType::InvertedCorner, !sw   ? Direction::South
                                       : !nw ? Direction::West
                                       : !ne ? Direction::North
                                             : Direction::East);
    return shelf;
}

void ObstacleGenerator::Generate() {
    _allObstacles.clear();
    _cutsMade = 0;
    CellArea entire({0, 0}, {_grid.Columns(), _grid.Rows()}, GridAnchorType::Free);
    entire.PerformOperationOnArea(
        _grid,
        [&](GridCell& cell) {
            // Reserved cells, walkways and set pieces already have another type and are left
            // alone.
            if (cell.Type == CellType::None) {
                cell.Type = CellType::GeneratedObstacle;
                _allObstacles.push_back(&cell);
            }
        },
        Direction::North);
    ReconstructObstacleAreas();
    // A cut turns at least its candidate cell into walkway, so the obstacles dwindle and the loop
    // ends. The areas are rebuilt each time because the cut may have split or shrunk them.
    while (CutOnce()) {
        ++_cutsMade;
        ReconstructObstacleAreas();
    }
}

void ObstacleGenerator::ReconstructObstacleAreas() {
    _obstacleAreas.clear();
    std::vector<char> joined(static_cast<size_t>(_grid.Columns()) * static_cast<size_t>(_grid.Rows()), 0);
    for (GridCell* cell : _allObstacles) {
        // Cells are numbered column by column: with 10 rows, column 2 and row 3 give 23. A marked
        // cell already belongs to an earlier area.
        if (joined[static_cast<size_t>(cell->Column) * _grid.Rows() + cell->Row])
            continue;
        std::vector<GridCell*> area;
        RecursiveObstacleGrab(*cell, area, joined);
        _obstacleAreas.push_back(std::move(area));
    }
}

void ObstacleGenerator::RecursiveObstacleGrab(GridCell& cell, std::vector<GridCell*>& area,
                                              std::vector<char>& joined) {
    char& mark = joined[static_cast<size_t>(cell.Column) * _grid.Rows() + cell.Row];
    if (cell.Type != CellType::GeneratedObstacle || mark)
        return;
    // Marked before the recursion, or two neighbours would keep calling each other.
    mark = 1;
    area.push_back(&cell);
    for (GridCell* next : _grid.NeighbouringCells(cell))
        RecursiveObstacleGrab(*next, area, joined);
}

// Tells whether the shelving reaches far enough from the candidate in one direction. With a
// spacing of 4 the stop test answers no while the counter reads 0 to 3 and yes at 4. A search that
// ends after exactly four tests has also left the counter at 4 and passes, while one that ends
// after three fails.
bool ObstacleGenerator::TestDirection(GridCell& candidate, Direction direction) {
    int32_t counter = 0;
    std::vector<GridCell*> path;
    bool found = _grid.SearchUntilYouFind(
        path, candidate, direction,
        [](const GridCell& cell) { return cell.Type == CellType::GeneratedObstacle; },
        [&](const GridCell&) { return counter++ >= _perpendicularPathSpacing; });
    return found || counter >= _perpendicularPathSpacing;
}

bool ObstacleGenerator::TryCut(GridCell& candidate, const DirectionPair& pair) {
    // Both halves are collected before a cell is changed, so a failure in the second direction
    // leaves the grid as it was. A set piece ends an aisle just as a walkway does.
    std::vector<GridCell*> cut;
    for (Direction direction : pair) {
        std::vector<GridCell*> path;
        if (!_grid.SearchUntilYouFind(
                path, candidate, direction,
                [](const GridCell& cell) { return cell.Type == CellType::GeneratedObstacle; },
                [](const GridCell& cell) {
                    return cell.IsOfType({CellType::Walkway, CellType::WalkwayCore, CellType::SetPiece});
                }))
            return false;
        cut.insert(cut.end(), path.begin(), path.end());
    }
    cut.push_back(&candidate);
    int32_t w = _pathCutWidth;
    for (GridCell* cell : cut) {
        CellArea::SquareAround(*cell, w).SetAreaType(_grid, CellType::Walkway, Direction::North);
    }
    // The next rebuild starts from this list, so cells that have become walkway must leave it.
    std::erase_if(_allObstacles,
                  [](const GridCell* cell) { return cell->Type != CellType::GeneratedObstacle; });
    return true;
}

bool ObstacleGenerator::CutOnce() {
    for (const auto& area : _obstacleAreas) {
        // With the threshold at 20, a block of 19 cells stays whole.
        if (static_cast<int32_t>(area.size()) < _areaObstaclesToQualifyForCut)
            continue;
        std::vector<std::pair<GridCell*, std::vector<DirectionPair>>> recorded;
        for (GridCell* candidate : area) {
            // Off at the default of 0; from 1 up, the square around the candidate must consist of
            // shelving alone.
            if (_pathCuttingViableArea >= 1) {
                int32_t v = _pathCuttingViableArea;
                if (!CellArea::SquareAround(*candidate, v)
                         .IsAreaOfCellType(_grid, CellType::GeneratedObstacle, Direction::North))
                    continue;
            }
            std::vector<DirectionPair> options;
            // An aisle runs across the direction that was tested: enough shelving to the south and
            // north allows an east-west cut, which leaves depth on both of its sides.
            if (TestDirection(*candidate, Direction::South) && TestDirection(*candidate, Direction::North))
                options.push_back({Direction::East, Direction::West});
            if (TestDirection(*candidate, Direction::East) && TestDirection(*candidate, Direction::West))
                options.push_back({Direction::South, Direction::North});
            if (!options.empty()) {
                Rand::RandomizeOrder(options);
                recorded.emplace_back(candidate, std::move(options));
            }
        }
        // Returns after the first successful cut, since the recorded candidates and the areas
        // describe the grid before it.
        for (auto& [candidate, options] : recorded)
            for (const auto& option : options)
                if (TryCut(*candidate, option))
                    return true;
    }
    return false;
}

} // namespace Client::Activities::OrvaneMart
