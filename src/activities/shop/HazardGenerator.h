#pragma once

#include "activities/shop/levelgen/HazardSpots.h"

#include "framework/scene/Physical.h"

#include "engine/core/Ref.h"

#include <vector>

namespace Client::Activities::OrvaneMart {

class LevelGenerationResources;
class WalkwayGenerator;

/// A floor hazard of the store. An angry customer picks one that nobody has picked
/// (`Targeted`) and sets it off (`Activated`).
class HazardPhysical : public Tech::Vexel::Physical {
public:
    using Physical::Physical;

    bool Activated = false;
    bool Targeted = false;
};

/// Places the level's hazards on the spots the generation chose, as clones of the blueprints
/// taken in random turns, and hands out one that is neither active nor picked.
class HazardGenerator {
public:
    /// The masters to clone, loaded with the activity's scope.
    explicit HazardGenerator(std::vector<Engine::Ref<HazardPhysical>> blueprints);

    const std::vector<Engine::Ref<HazardPhysical>>& LevelHazards() const noexcept { return _hazardClones; }
    /// Deletes the placed hazards.
    void FullReset();
    /// One of the placed hazards neither activated nor targeted, drawn at random; none when
    /// there is none.
    HazardPhysical* GetRandomInactiveHazard() const;
    /// Chooses the spots along the walkways and places the hazards there.
    void Generate(GridArea& grid, const LevelGenerationResources& resources,
                  const WalkwayGenerator& walkways);
    /// Places a clone on each spot, facing back across its walkway.
    void Place(const std::vector<HazardSpot>& spots);

private:
    std::vector<Engine::Ref<HazardPhysical>> _hazardBlueprints;
    std::vector<Engine::Ref<HazardPhysical>> _hazardClones;
};

} // namespace Client::Activities::OrvaneMart
