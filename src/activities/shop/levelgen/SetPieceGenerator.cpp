/*
 * Places the larger decorative pieces against the side and top edges, then lays the floor, walls
 * and shadows. TryPlace is the one gate for a set piece: it checks the cells, creates the object
 * and claims its surroundings, so later attempts and the shelving see the space as taken. Corners
 * are tried before edges and thus get the first pick of the free cells. The wall code reads the
 * grid's shape but not its cell types.
 */
#include "activities/shop/levelgen/SetPieceGenerator.h"

#include "activities/shop/levelgen/GridPiece.h"
#include "activities/shop/levelgen/LevelGenerationResources.h"

#include "framework/general/Rand.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Activities::OrvaneMart {

using Tech::General::Rand;

namespace SetPieceGenerator {

// The checks come before the first change, so a refusal leaves the grid and the list untouched and
// the caller can go on with another piece or cell.
bool TryPlace(std::vector<GridPiece*>& pieces, const LevelGenerationResources& resources, GridArea& grid,
              const GridPiece& piece, GridCell& anchor, Direction orientation) {
    CellArea footprint(anchor.ToCoordinate(), piece.Dimensions(), GridAnchorType::Free);
    if (!footprint.IsAreaEntirelyWithinGrid(grid, orientation) ||
        !footprint.IsAreaOfCellType(grid, CellType::None, orientation))
        return false;
    // Earlier pieces marked their margins as SetPiece too, so this keeps the new margin clear of
    // the old one and not just of the old piece.
    int32_t g = resources.SetPieceGridSpacing;
    CellArea spaced = footprint.Grown(g, orientation);
    if (spaced.HowManyCellTypesInArea(grid, CellType::SetPiece, orientation) > 0)
        return false;
    // One step beyond the margin, at least three Walkway or SetPiece cells must be found. The
    // margin itself has just been shown to hold no SetPiece cell, so a match of that type lies in
    // the added step. WalkwayCore does not count.
    CellArea contact = spaced.Grown(1, orientation);
    static constexpr CellType Touching[] = {CellType::Walkway, CellType::SetPiece};
    if (contact.HowManyCellTypesInArea(grid, Touching, orientation) < 3)
        return false;

    auto placed = Engine::SceneObject::Instantiate(
        piece.Owner(), anchor.Position, DirectionExtensions::AsQuaternion(orientation), grid.Origin());
    // A copy without a GridPiece still stands in the store and claims its cells, but it is not
    // reported in the list.
    if (auto* component = placed->GetComponent<GridPiece>()) {
        auto data = Engine::New<ShelfData>(anchor.Row, anchor.Column);
        data->Type = ShelfType::SetPiece;
        data->FacingDirection = orientation;
        component->Data = data;
        pieces.push_back(component);
    }
    // Claims footprint and margin together, which keeps the shelving out of the margin because
    // that fills None cells alone. Walkway cells inside the margin keep their type.
    spaced.PerformOperationOnArea(
        grid,
        [](GridCell& cell) {
            if (cell.Type == CellType::None)
                cell.Type = CellType::SetPiece;
        },
        orientation);
    return true;
}

void DistributeSetPieceInCorner(std::vector<GridPiece*>& pieces, const LevelGenerationResources& resources,
                                GridArea& grid, GridCell& corner, Direction orientation) {
    // The roll is 1 to 100, so a chance of 40 lets 1 to 40 through; 0 skips the corner every time
    // and 100 never does.
    if (Rand::NextInt(1, 101) > resources.CornerSetPieceChance)
        return;
    // The first piece that fits is taken; when none does, the corner stays empty.
    for (GridPiece* piece : Rand::ToRandomizedOrder(resources.AllCornerSetPieces()))
        if (TryPlace(pieces, resources, grid, *piece, corner, orientation))
            return;
}

void DistributeSetPiecesAlongEdge(std::vector<GridPiece*>& pieces, const LevelGenerationResources& resources,
                                  GridArea& grid, const std::vector<GridCell*>& edge, Direction orientation) {
    // A first filter only: a cell free now may be claimed by a piece placed further along, and
    // TryPlace checks again.
    std::vector<GridCell*> candidates;
    for (GridCell* cell : edge)
        if (cell->Type == CellType::None)
            candidates.push_back(cell);
    candidates = Rand::ToRandomizedOrder(candidates);
    // A target, not a promise: with bounds 0 and 2 it is 0, 1 or 2, and fewer are placed when the
    // candidates run out.
    int32_t toPlace = Rand::NextInt(resources.MinSetPiecesPerSide, resources.MaxSetPiecesPerSide + 1);
    // Without this return, a placement would take the count from 0 to -1, past the test for zero
    // that ends the loop.
    if (toPlace <= 0)
        return;
    for (GridCell* cell : candidates) {
        for (GridPiece* piece : Rand::ToRandomizedOrder(resources.AllSideSetPieces()))
            if (TryPlace(pieces, resources, grid, *piece, *cell, orientation)) {
                --toPlace;
                break;
            }
        if (toPlace == 0)
            return;
    }
}

std::vector<GridPiece*> GenerateSetPieces(const LevelGenerationResources& resources, GridArea& grid) {
    std::vector<GridPiece*> pieces;
    // With no rows or columns the corner lookups below would ask for index -1.
    if (!grid.HasCells())
        return pieces;
    DistributeSetPieceInCorner(pieces, resources, grid, grid.Cell(grid.Rows() - 1, 0), Direction::East);
    DistributeSetPieceInCorner(pieces, resources, grid, grid.Cell(grid.Rows() - 1, grid.Columns() - 1),
                               Direction::South);
    std::vector<GridCell*> left, right, top;
    grid.GetAllEdgesExceptBottom(left, right, top);
    // The pieces face into the store: east from the left edge, west from the right and south from
    // the top.
    DistributeSetPiecesAlongEdge(pieces, resources, grid, left, Direction::East);
    DistributeSetPiecesAlongEdge(pieces, resources, grid, right, Direction::West);
    DistributeSetPiecesAlongEdge(pieces, resources, grid, top, Direction::South);
    return pieces;
}

} // namespace SetPieceGenerator

namespace WallAndFloorGenerator {

void PlaceWallsAndFloors(GridArea& grid, const LevelGenerationResources& resources) {
    if (!grid.HasCells())
        return;
    Engine::SceneObject* origin = grid.Origin();
    CellArea entire({0, 0}, {grid.Columns(), grid.Rows()}, GridAnchorType::Free);
    entire.PerformOperationOnArea(
        grid,
        [&](GridCell& cell) {
            if (Engine::SceneObject* floor = resources.RandomFloorPiece())
                Engine::SceneObject::Instantiate(*floor, cell.Position, glm::quat(1, 0, 0, 0), origin);
        },
        Direction::North);

    int32_t last = grid.Columns() - 1;
    for (GridCell* cell : grid.GetAllEdgesExceptBottom()) {
        // Side is tested before top, so a top corner cell gets a corner piece and not a straight
        // wall. The lowest cells of both sides get straight walls, as the bottom edge has none.
        bool side = cell->Column == 0 || cell->Column == last;
        bool top = cell->Row == grid.Rows() - 1;
        Engine::SceneObject* piece = nullptr;
        Direction orientation = Direction::South;
        if (!side) {
            piece = resources.RandomWallPiece();
        } else if (top) {
            piece = resources.RandomWallCorner();
            orientation = cell->Column == 0 ? Direction::East : Direction::South;
        } else {
            piece = resources.RandomWallPiece();
            orientation = cell->Column == 0 ? Direction::East : Direction::West;
        }
        if (piece)
            Engine::SceneObject::Instantiate(*piece, cell->Position,
                                             DirectionExtensions::AsQuaternion(orientation), origin);
    }

    auto bounds = grid.AreaBounds();
    glm::vec3 center = grid.Center();
    glm::vec3 size = bounds.Size();
    glm::vec3 half = bounds.extents;
    auto shadow = [&](const Engine::Ref<Engine::SceneObject>& shadowTemplate, glm::vec3 position,
                      glm::quat rotation, glm::vec3 scale) {
        if (!shadowTemplate)
            return;
        auto placed = Engine::SceneObject::Instantiate(*shadowTemplate, position, rotation, origin);
        placed->GetTransform().SetLocalScale(scale);
    };
    auto looking = [](glm::vec3 direction) { return Engine::Transform::LookRotation(direction); };
    // The shadows sit 0.03 off the floor and inside the walls: a store 10 wide has a half of 5, so
    // the left one stands 4.97 from the center. The side shadows are turned to look along x, so
    // their own x scale takes the depth, size.z, while the top one takes the width, size.x.
    shadow(resources.FloorShadow, center + glm::vec3(0, 0.03f, 0), glm::quat(1, 0, 0, 0),
           {size.x, 1, size.z});
    shadow(resources.WallShadow, center + glm::vec3(-(half.x - 0.03f), 0, 0), looking({-1, 0, 0}),
           {size.z, 1, 1});
    shadow(resources.WallShadow, center + glm::vec3(half.x - 0.03f, 0, 0), looking({1, 0, 0}),
           {size.z, 1, 1});
    shadow(resources.WallShadow, center + glm::vec3(0, 0, half.z - 0.03f), looking({0, 0, 1}),
           {size.x, 1, 1});
}

} // namespace WallAndFloorGenerator

} // namespace Client::Activities::OrvaneMart
