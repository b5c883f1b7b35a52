#pragma once

#include "activities/shop/levelgen/GridArea.h"

#include <vector>

namespace Client::Activities::OrvaneMart {

class GridPiece;
class LevelGenerationResources;

/// Stands fittings against the left, right and top walls and, by chance, in the two top
/// corners, only near walkways and with a margin between them; the bottom wall stays free.
namespace SetPieceGenerator {

std::vector<GridPiece*> GenerateSetPieces(const LevelGenerationResources& resources, GridArea& grid);
void DistributeSetPieceInCorner(std::vector<GridPiece*>& pieces, const LevelGenerationResources& resources,
                                GridArea& grid, GridCell& corner, Direction orientation);
void DistributeSetPiecesAlongEdge(std::vector<GridPiece*>& pieces, const LevelGenerationResources& resources,
                                  GridArea& grid, const std::vector<GridCell*>& edge, Direction orientation);
/// Places the piece at the cell when it fits there; false when it does not.
bool TryPlace(std::vector<GridPiece*>& pieces, const LevelGenerationResources& resources, GridArea& grid,
              const GridPiece& piece, GridCell& anchor, Direction orientation);

} // namespace SetPieceGenerator

/// Dresses the grid: a floor tile on every cell, walls along the left, right and top edges
/// with corners at the top, and the floor's and walls' shadows.
namespace WallAndFloorGenerator {
void PlaceWallsAndFloors(GridArea& grid, const LevelGenerationResources& resources);
} // namespace WallAndFloorGenerator

} // namespace Client::Activities::OrvaneMart
