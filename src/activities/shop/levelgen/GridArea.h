#pragma once

#include "activities/shop/levelgen/Direction.h"

#include "engine/core/BoundingBox.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace Client::Activities::OrvaneMart {

/// What a cell of the shop's grid is used for. Every cell starts as None; reservations,
/// walkways, set pieces and shelving mark it in turn.
enum class CellType : int32_t {
    None = 0,
    Walkable = 1,
    GeneratedObstacle = 2,
    Blocked = 3,
    Walkway = 4,
    WalkwayCore = 5,
    SetPiece = 6,
};

std::string_view ToString(CellType type);

/// A row and a column; as a 2D vector x is the column and y the row.
struct GridPosition {
    int32_t Row = 0;
    int32_t Column = 0;

    glm::ivec2 ToCoordinate() const { return {Column, Row}; }
};

/// One unit square of the floor, at a world position fixed when the grid was made.
struct GridCell : GridPosition {
    glm::vec3 Position{0};
    CellType Type = CellType::None;

    bool IsOfType(std::span<const CellType> types) const;
    bool IsOfType(std::initializer_list<CellType> types) const {
        return IsOfType(std::span<const CellType>(types.begin(), types.size()));
    }
};

/// The 3 x 3 block of answers around a cell, indexed [column offset][row offset], with
/// [1][1] the cell itself.
using SurroundingTable = std::array<std::array<bool, 3>, 3>;

/// The rectangle of cells the store stands on, laid on the horizontal plane of its origin:
/// columns along x, rows along z, one unit apart. Making it moves the origin so that the
/// middle of the cells lies where the origin was.
class GridArea : public Engine::Object {
public:
    static constexpr std::string_view LogCategory = "GridArea";
    static constexpr int32_t SurroundingSquareSize = 3;
    static constexpr float CellSize = 1.0f;

    GridArea(Engine::SceneObject* origin, int32_t columns, int32_t rows, int32_t index);

    int32_t Index() const noexcept { return _index; }
    int32_t Columns() const noexcept { return _columns; }
    int32_t Rows() const noexcept { return _rows; }
    bool HasCells() const noexcept { return !_cells.empty(); }
    Engine::SceneObject* Origin() const { return _origin.Get(); }

    /// The middle of the cell positions.
    glm::vec3 Center() const;
    /// A box on the middle, one cell size a cell, 10 high.
    Engine::BoundingBox AreaBounds() const;
    glm::vec3 CalculatePositionInGrid(int32_t row, int32_t column) const;

    GridCell& Cell(int32_t row, int32_t column);
    const GridCell& Cell(int32_t row, int32_t column) const;
    CellType GetCellType(int32_t row, int32_t column) const { return Cell(row, column).Type; }
    glm::vec3 GetCellPosition(int32_t row, int32_t column) const { return Cell(row, column).Position; }
    void SetCellType(int32_t row, int32_t column, CellType type) { Cell(row, column).Type = type; }

    bool IsRowWithinCellBounds(int32_t row) const { return row >= 0 && row < _rows; }
    bool IsColumnWithinCellBounds(int32_t column) const { return column >= 0 && column < _columns; }
    bool AreIndicesWithinCellBounds(glm::ivec2 coordinate) const {
        return IsColumnWithinCellBounds(coordinate.x) && IsRowWithinCellBounds(coordinate.y);
    }
    int32_t ConstrainColumnWithinGrid(int32_t column) const;
    int32_t ConstrainRowWithinGrid(int32_t row) const;

    /// The cell at the offset from another, clamped into the grid: never outside.
    GridCell& OffsetFromGridCell(const GridCell& cell, int32_t xOffset, int32_t yOffset);
    GridCell& OffsetFromGridCell(const GridCell& cell, glm::ivec2 offset) {
        return OffsetFromGridCell(cell, offset.x, offset.y);
    }

    using CellOperation = std::function<void(GridCell&)>;
    /// Calls the operation on every cell of the rectangle from `start` over `extent` (a
    /// negative component runs towards lower indices), columns outer, rows inner. The start is
    /// clamped into the grid, its far corner stays, and the walk stops at the grid's edge.
    void PerformOperationOnCellArea(glm::ivec2 start, glm::ivec2 extent, const CellOperation& operation);
    void PerformOperationOnCellArea(const GridCell& start, glm::ivec2 extent,
                                    const CellOperation& operation) {
        PerformOperationOnCellArea(start.ToCoordinate(), extent, operation);
    }
    void SetCellAreaType(glm::ivec2 start, glm::ivec2 extent, CellType type);

    /// The neighbour one step away, or null outside the grid.
    GridCell* CellInDirection(const GridCell& cell, Direction direction);
    /// The existing neighbours, North, East, South, West.
    std::vector<GridCell*> NeighbouringCells(const GridCell& cell);

    /// Which cells of the 3 x 3 block around a cell have one of the types (or, with
    /// `includeOutside`, lie outside the grid); `matches` counts the set entries, the centre
    /// included, and `orthogonalMatches` only the four neighbours inside the grid.
    SurroundingTable GetTypesAroundCell(int32_t row, int32_t column, std::span<const CellType> types,
                                        int32_t& matches, int32_t& orthogonalMatches,
                                        bool includeOutside) const;
    SurroundingTable GetTypeAroundCell(int32_t row, int32_t column, CellType type, int32_t& matches,
                                       int32_t& orthogonalMatches, bool includeOutside) const {
        return GetTypesAroundCell(row, column, std::span<const CellType>(&type, 1), matches,
                                  orthogonalMatches, includeOutside);
    }

    /// The left column, the right column and the top row, bottom to top and left to right;
    /// corners are in two lists.
    void GetAllEdgesExceptBottom(std::vector<GridCell*>& left, std::vector<GridCell*>& right,
                                 std::vector<GridCell*>& top);
    /// The same cells once each: both sides of every row from the bottom, then the top row
    /// between the corners.
    std::vector<GridCell*> GetAllEdgesExceptBottom();

    using CellPredicate = std::function<bool(const GridCell&)>;
    /// Walks in a straight line from `start` (not included): true at the first cell that meets
    /// the goal, false at the grid's edge or at a cell that fails `pathPredicate`. `path`
    /// holds the cells walked over that were neither.
    bool SearchUntilYouFind(std::vector<GridCell*>& path, const GridCell& start, Direction direction,
                            const CellPredicate& pathPredicate, const CellPredicate& goalPredicate);

private:
    int32_t _index;
    int32_t _columns;
    int32_t _rows;
    /// Indexed column * rows + row.
    std::vector<GridCell> _cells;
    Engine::Weak<Engine::SceneObject> _origin;
};

/// Where a cell coordinate is measured from.
enum class GridAnchorType : int32_t { FromBottomLeft = 0, FromBottomRight = 1, Free = 2 };

namespace GridAnchoring {
/// The bottom-right cell for FromBottomRight, the bottom-left one otherwise.
GridCell& GetAnchor(GridArea& grid, GridAnchorType anchor);
} // namespace GridAnchoring

/// An offset from an anchor cell.
struct CellCoordinate {
    GridAnchorType Anchor = GridAnchorType::FromBottomLeft;
    glm::ivec2 Coordinate{0};

    /// Clamped into the grid.
    GridCell& GetCell(GridArea& grid) const;
};

/// Rotates an offset or extent by a direction, about its start: East gives (y, -x).
glm::ivec2 RotateByDirection(glm::ivec2 value, Direction orientation);

/// A rectangle of cells measured from an anchor, which turns about its start cell.
class CellArea {
public:
    CellArea() = default;
    CellArea(glm::ivec2 startCoordinate, glm::ivec2 extent, GridAnchorType anchor)
        : Anchor(anchor), StartCoordinate(startCoordinate), _area(extent) {}

    GridAnchorType Anchor = GridAnchorType::Free;
    glm::ivec2 StartCoordinate{0};
    glm::ivec2 Area() const noexcept { return _area; }

    /// Not clamped.
    glm::ivec2 GetStartCoordinate(GridArea& grid) const;
    /// Clamped into the grid.
    GridCell& GetStartingCell(GridArea& grid) const;
    void Shift(glm::ivec2 offset, Direction orientation);
    /// Grows each extent component away from zero.
    void Expand(glm::ivec2 amount);
    /// Grown by `margin` cells on every side, turned by the orientation.
    CellArea Grown(int32_t margin, Direction orientation) const;
    /// The (2 halfWidth + 1)-wide square of cells centred on the cell.
    static CellArea SquareAround(const GridCell& cell, int32_t halfWidth);

    void PerformOperationOnArea(GridArea& grid, const GridArea::CellOperation& operation,
                                Direction orientation) const;
    void SetAreaType(GridArea& grid, CellType type, Direction orientation) const;
    /// True when every covered cell has the type, and when none is covered.
    bool IsAreaOfCellType(GridArea& grid, CellType type, Direction orientation) const;
    int32_t HowManyCellTypesInArea(GridArea& grid, CellType type, Direction orientation) const;
    int32_t HowManyCellTypesInArea(GridArea& grid, std::span<const CellType> types,
                                   Direction orientation) const;
    /// Whether the start and the far corner (the first index past the area) are both cells of
    /// the grid: an area that reaches the last column or row does not count as within.
    bool IsAreaEntirelyWithinGrid(GridArea& grid, Direction orientation) const;

private:
    glm::ivec2 _area{0};
};

/// An area that every level sets to a fixed type, before or after the walkways are laid.
enum class ReservationTiming : int32_t { BeforeWalkwayGeneration = 0, AfterWalkwayGeneration = 1 };

struct GridReservation {
    CellArea Area;
    CellType Type = CellType::Blocked;
    ReservationTiming Timing = ReservationTiming::BeforeWalkwayGeneration;

    void Reserve(GridArea& grid, Direction orientation) const { Area.SetAreaType(grid, Type, orientation); }
};

} // namespace Client::Activities::OrvaneMart
