#pragma once

#include "activities/shop/levelgen/GridArea.h"
#include "activities/shop/levelgen/WalkwayGenerator.h"

#include <memory>

#include <vector>

namespace Client::Activities::OrvaneMart {

class LevelGenerationResources;

/// A place for a floor hazard: on the outer row or column of a walkway's band, with shelving
/// or the grid's edge right behind it, facing back across the band.
struct HazardSpot {
    GridCell* Cell = nullptr;
    Direction Facing = Direction::North;
};

namespace HazardSpots {

/// Every spot along the walkways, in walkway and core-path order; a spot can come twice.
std::vector<HazardSpot> FindSpots(GridArea& grid, int32_t walkwaySpacing,
                                  const std::vector<std::unique_ptr<WalkwayGenerator::Walkway>>& walkways);
/// Takes spots from the front, skipping any whose row and column are both within `spacing` of
/// one already taken, until `count` are taken or the spots run out.
std::vector<HazardSpot> ChooseSpots(const std::vector<HazardSpot>& spots, int32_t count, int32_t spacing);
/// Finds the spots, draws how many hazards the level gets and chooses them in random order.
std::vector<HazardSpot> Generate(GridArea& grid, const LevelGenerationResources& resources,
                                 const WalkwayGenerator& walkways);

} // namespace HazardSpots

} // namespace Client::Activities::OrvaneMart
