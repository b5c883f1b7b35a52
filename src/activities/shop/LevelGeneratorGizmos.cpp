/*
 * Draws the generator's grid as one coloured box per cell, placed from the cell's position and
 * tinted by its type; nothing is drawn while drawing is off, before a grid is set or when the grid
 * has no cells.
 */
#include "activities/shop/LevelGeneratorGizmos.h"

#include "framework/engine/DebugDraw.h"

namespace Client::Activities::OrvaneMart {

Engine::Color LevelGeneratorGizmos::ColourOf(CellType type) {
    switch (type) {
    case CellType::None: return EmptyCellColour;
    case CellType::Walkable: return WalkableCellColour;
    case CellType::GeneratedObstacle: return ShelfCellColour;
    case CellType::Blocked: return ReservedColour;
    case CellType::Walkway: return WalkwayColour;
    case CellType::WalkwayCore: return WalkwayCoreColour;
    case CellType::SetPiece: return SetPieceColour;
    }
    // A value outside the cases above is drawn like an empty cell.
    return EmptyCellColour;
}

void LevelGeneratorGizmos::DrawGrid() const {
    if (!_drawGizmos || !_grid || !_grid->HasCells())
        return;
    // The box's top face lies 0.05 above the cell.
    glm::vec3 lift(0, 0.05f - GizmoCubeSize.y * 0.5f, 0);
    for (int32_t row = 0; row < _grid->Rows(); ++row)
        for (int32_t column = 0; column < _grid->Columns(); ++column) {
            const GridCell& cell = _grid->Cell(row, column);
            // With a box 0.2 high the lift is 0.05 - 0.1 = -0.05, so its centre lies just under
            // the cell.
            Tech::Vexel::DebugDrawing::DebugDraw::DrawCube(cell.Position + lift, GizmoCubeSize,
                                                           glm::quat(1, 0, 0, 0), ColourOf(cell.Type), false);
        }
}

} // namespace Client::Activities::OrvaneMart
