#pragma once

#include "activities/shop/levelgen/GridArea.h"
#include "activities/shop/levelgen/GridPiece.h"

#include <array>
#include <vector>

namespace Client::Activities::OrvaneMart {

/// Marks where the store's shelving stands and describes the shelf each such cell needs from
/// the shape of the shelving around it.
class BaseGenerator {
public:
    explicit BaseGenerator(GridArea& grid) : _grid(grid) {}
    virtual ~BaseGenerator() = default;

    virtual void Generate() = 0;
    /// One description for every shelving cell, rows from the bottom, columns from the left.
    std::vector<Engine::Ref<ShelfData>> GetShelves() const;
    Engine::Ref<ShelfData> FigureShelfNeeded(int32_t row, int32_t column) const;

protected:
    GridArea& _grid;
};

/// Turns every cell left empty into shelving, then cuts large blocks of it with straight
/// aisles three cells wide, from a walkway on one side to one on the other, until no block
/// can be cut.
class ObstacleGenerator : public BaseGenerator {
public:
    explicit ObstacleGenerator(GridArea& grid) : BaseGenerator(grid) {}

    void Generate() override;
    /// How many cuts the last `Generate` made.
    int32_t CutsMade() const noexcept { return _cutsMade; }

private:
    using DirectionPair = std::array<Direction, 2>;

    void ReconstructObstacleAreas();
    void RecursiveObstacleGrab(GridCell& cell, std::vector<GridCell*>& area, std::vector<char>& joined);
    bool TestDirection(GridCell& candidate, Direction direction);
    bool TryCut(GridCell& candidate, const DirectionPair& pair);
    bool CutOnce();

    int32_t _pathCuttingViableArea = 0;
    int32_t _pathCutWidth = 1;
    int32_t _perpendicularPathSpacing = 4;
    int32_t _areaObstaclesToQualifyForCut = 20;

    std::vector<GridCell*> _allObstacles;
    std::vector<std::vector<GridCell*>> _obstacleAreas;
    int32_t _cutsMade = 0;
};

} // namespace Client::Activities::OrvaneMart
