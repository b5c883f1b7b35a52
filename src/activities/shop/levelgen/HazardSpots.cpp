/*
 * Finds cells at the sides of walkways that have shelving or the grid's edge behind them, and
 * picks a random, spread-out few for hazards. Generate lists the candidates with FindSpots,
 * shuffles them and lets ChooseSpots take from the front. The search reads cell types, so walkways
 * and shelving must already be marked on the grid. The spots point into that grid and are valid
 * only as long as its cells stay in place.
 */
#include "activities/shop/levelgen/HazardSpots.h"

#include "activities/shop/levelgen/LevelGenerationResources.h"
#include "activities/shop/levelgen/WalkwayGenerator.h"

#include "framework/general/Rand.h"

#include <cstdlib>

namespace Client::Activities::OrvaneMart::HazardSpots {

using Tech::General::Rand;

namespace {

bool IsSpotType(const GridCell& cell) {
    return cell.IsOfType({CellType::Walkway, CellType::Blocked, CellType::WalkwayCore});
}

/// Whether the cell one step further out is the grid's edge or shelving.
bool BackedByShelving(GridArea& grid, const GridCell& cell, Direction outwards) {
    GridCell* behind = grid.CellInDirection(cell, outwards);
    return !behind || behind->Type == CellType::GeneratedObstacle;
}

} // namespace

std::vector<HazardSpot> FindSpots(GridArea& grid, int32_t s,
                                  const std::vector<std::unique_ptr<WalkwayGenerator::Walkway>>& walkways) {
    std::vector<HazardSpot> spots;
    for (const auto& walkway : walkways) {
        const auto& path = walkway->CorePath;
        // The first cell where the path turns: it shares its row with one neighbour and its column
        // with the other. For (row 2, column 3), (2, 4), (3, 4) that is (2, 4); a straight run has
        // none.
        const GridCell* bend = nullptr;
        for (size_t i = 1; i + 1 < path.size() && !bend; ++i) {
            const GridCell &before = *path[i - 1], &at = *path[i], &after = *path[i + 1];
            if ((at.Row == before.Row && at.Column == after.Column) ||
                (at.Column == before.Column && at.Row == after.Row))
                bend = &at;
        }
        for (size_t i = 1; i + 1 < path.size(); ++i) {
            const GridCell& c = *path[i];
            // Near the turn the bands of both legs overlap, so a square around it gives no spots.
            // With s = 2 and a bend at (5, 5), (5, 3) is skipped and (5, 2) is kept.
            if (bend && std::abs(c.Row - bend->Row) <= s && std::abs(c.Column - bend->Column) <= s)
                continue;
            bool northSouth = c.Column == path[i - 1]->Column;
            // The two sides of the band; a static node near an edge can leave one outside the
            // grid, and then the cell gives no spot.
            glm::ivec2 a = northSouth ? glm::ivec2(c.Column + s, c.Row) : glm::ivec2(c.Column, c.Row + s);
            glm::ivec2 b = northSouth ? glm::ivec2(c.Column - s, c.Row) : glm::ivec2(c.Column, c.Row - s);
            if (!grid.AreIndicesWithinCellBounds(a) || !grid.AreIndicesWithinCellBounds(b))
                continue;
            // The vectors hold x as column and y as row, while Cell takes the row first.
            GridCell& cellA = grid.Cell(a.y, a.x);
            GridCell& cellB = grid.Cell(b.y, b.x);
            // One unsuitable side rules out both, though a blocked side still leaves the opposite
            // one usable.
            if (!IsSpotType(cellA) || !IsSpotType(cellB))
                continue;
            Direction outA = northSouth ? Direction::East : Direction::North;
            Direction outB = northSouth ? Direction::West : Direction::South;
            if (cellA.Type == CellType::Walkway && BackedByShelving(grid, cellA, outA))
                spots.push_back({&cellA, DirectionExtensions::GetOpposite(outA)});
            if (cellB.Type == CellType::Walkway && BackedByShelving(grid, cellB, outB))
                spots.push_back({&cellB, DirectionExtensions::GetOpposite(outB)});
        }
    }
    return spots;
}

std::vector<HazardSpot> ChooseSpots(const std::vector<HazardSpot>& spots, int32_t count, int32_t spacing) {
    std::vector<HazardSpot> chosen;
    // The loop compares the size with count only after adding a spot, so a count of 0 would never
    // match and would not stop it.
    if (count < 1)
        return chosen;
    // Earlier spots win. With spacing 3 and (4, 8) taken, (6, 10) is crowded, but (4, 12) is 4
    // columns away and fits.
    for (const auto& spot : spots) {
        bool crowded = false;
        for (const auto& taken : chosen)
            if (std::abs(taken.Cell->Row - spot.Cell->Row) <= spacing &&
                std::abs(taken.Cell->Column - spot.Cell->Column) <= spacing)
                crowded = true;
        if (crowded)
            continue;
        chosen.push_back(spot);
        if (static_cast<int32_t>(chosen.size()) == count)
            break;
    }
    return chosen;
}

std::vector<HazardSpot> Generate(GridArea& grid, const LevelGenerationResources& resources,
                                 const WalkwayGenerator& walkways) {
    auto spots = FindSpots(grid, resources.WalkwaySpacing, walkways.Walkways());
    int32_t count = Rand::NextInt(resources.MinHazards, resources.MaxHazards + 1);
    std::vector<size_t> order(spots.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    Rand::RandomizeOrder(order);
    std::vector<HazardSpot> shuffled;
    for (size_t i : order)
        shuffled.push_back(spots[i]);
    return ChooseSpots(shuffled, count, resources.MinHazardSpacing);
}

} // namespace Client::Activities::OrvaneMart::HazardSpots
