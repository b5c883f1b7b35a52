#pragma once

#include "activities/shop/alerts/ScreenClamping.h"
#include "activities/shop/levelgen/HazardSpots.h"

#include "world/actors/Interactable.h"

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"
#include "framework/scene/Physical.h"

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace Engine {
class Animator;
}

namespace Client::Activities::OrvaneMart {

class LevelGenerationResources;
class WalkwayGenerator;

/// A floor hazard of the store. An angry customer picks one that nobody has picked
/// (`Targeted`) and sets it off (`Activated`); the child taps an active one to clear it.
class HazardPhysical : public Physicals::Interactable, public IIndicatable {
public:
    /// How far in front of the hazard one stands to use it.
    static constexpr float InteractionOffset = 0.5f;

    using Interactable::Interactable;

    bool Activated = false;
    bool Targeted = false;
    /// Makes the marker shown while the hazard is active; none shows none.
    std::function<Tech::Vexel::Physical*(HazardPhysical&)> CreateHazardAlert;

    glm::vec3 InteractionPoint() const override;
    bool CanInteract() const override;
    void Interact(Physicals::Actor& actor) override;
    Tech::Vexel::Physical& IndicatedPhysical() override { return *this; }
    glm::vec3 IndicationGoal() const override { return Position() + glm::vec3(0, 1, 0); }
    glm::vec3 ArrowGoal() const override { return IndicationGoal(); }

    /// Sets it off unless it is already active.
    void Activate(Tech::Vexel::Physical& actor);
    /// Clears it when it is active.
    void CleanUp(Tech::Vexel::Physical& actor);
    /// The actor plays its kick at the hazard.
    virtual void PlayInteractAnimation(Tech::Vexel::Physical& actor);
    /// Set off by the actor: it plays its kick, and the marker shows.
    virtual void OnActivate(Tech::Vexel::Physical& actor);
    /// Cleared: the marker goes.
    virtual void OnCleanUp(Tech::Vexel::Physical& actor);

    /// Ends once the kick of the actor who set it off has played; none before that.
    const Engine::Ref<Tech::Flow::Transient>& WaitForActorAnimation() const noexcept { return _waitForActor; }
    /// Ends once the hazard's own motion of being set off has played; none before that.
    const Engine::Ref<Tech::Flow::Transient>& WaitForHazardAnimation() const noexcept {
        return _waitForHazard;
    }

protected:
    Engine::Weak<Engine::Animator> _hazardAnimator;
    Engine::Ref<Tech::Flow::Transient> _waitForActor;
    Engine::Ref<Tech::Flow::Transient> _waitForHazard;

private:
    Engine::Weak<Tech::Vexel::Physical> _indicator;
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
