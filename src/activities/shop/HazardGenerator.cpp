/*
 * Keeps a level's hazards as clones of loaded blueprints: Generate asks HazardSpots for cells and
 * passes them to Place, which fills the clone list that GetRandomInactiveHazard searches and
 * FullReset deletes and empties.
 */
#include "activities/shop/HazardGenerator.h"

#include "activities/shop/levelgen/Direction.h"

#include "framework/general/Rand.h"

namespace Client::Activities::OrvaneMart {

using Tech::General::Rand;

HazardGenerator::HazardGenerator(std::vector<Engine::Ref<HazardPhysical>> blueprints)
    : _hazardBlueprints(std::move(blueprints)) {}

void HazardGenerator::FullReset() {
    for (auto& hazard : _hazardClones)
        if (!hazard->IsDeleted())
            hazard->Delete();
    _hazardClones.clear();
}

HazardPhysical* HazardGenerator::GetRandomInactiveHazard() const {
    // Drawing does not set Targeted, so until the caller marks its pick, a second call may return
    // the same hazard.
    std::vector<HazardPhysical*> inactive;
    for (const auto& hazard : _hazardClones)
        if (!hazard->IsDeleted() && !hazard->Activated && !hazard->Targeted)
            inactive.push_back(hazard.Get());
    return inactive.empty() ? nullptr : Rand::RandomItem(inactive);
}

void HazardGenerator::Generate(GridArea& grid, const LevelGenerationResources& resources,
                               const WalkwayGenerator& walkways) {
    Place(HazardSpots::Generate(grid, resources, walkways));
}

void HazardGenerator::Place(const std::vector<HazardSpot>& spots) {
    if (_hazardBlueprints.empty())
        return;
    std::vector<Engine::Ref<HazardPhysical>> pool;
    for (const auto& spot : spots) {
        // The shuffled pool is refilled only when used up, so repeats stay even: seven spots and
        // three blueprints use each at least twice.
        if (pool.empty())
            pool = Rand::ToRandomizedOrder(_hazardBlueprints);
        auto blueprint = pool.front();
        pool.erase(pool.begin());
        auto clone = Engine::Cast<HazardPhysical>(
            blueprint->CloneInstantiate(spot.Cell->Position, DirectionExtensions::AsQuaternion(spot.Facing)));
        if (clone)
            _hazardClones.push_back(clone);
    }
}

} // namespace Client::Activities::OrvaneMart
