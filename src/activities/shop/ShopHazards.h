#pragma once

#include "activities/shop/HazardGenerator.h"

#include "framework/flow/Routine.h"

#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace Client::Physicals {
class Actor;
}

namespace Client::Activities::OrvaneMart {

/// A bucket by the aisle. Kicked over by an angry customer it spills across the floor: a
/// marker shows it, and every student who walks into the spill slips and sits down a moment,
/// until the child taps it and mops it up.
class BucketHazard : public Tech::Vexel::CloneableWrapper<BucketHazard, HazardPhysical> {
public:
    static constexpr float SpillRadius = 0.55f;
    static constexpr int32_t TripMilliseconds = 1400;

    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Who can slip in the spill: the child and the customers in the store.
    std::function<std::vector<Physicals::Actor*>()> Students;

    glm::vec3 IndicationGoal() const override;
    void OnActivate(Tech::Vexel::Physical& actor) override;
    void OnCleanUp(Tech::Vexel::Physical& actor) override;
    glm::vec3 SpillCentre() const;
    void Step() override;

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine Trip(Engine::Weak<Physicals::Actor> student);

    Engine::Weak<Engine::SceneObject> _bucket;
    Engine::Weak<Engine::SceneObject> _spill;
    Engine::Weak<Engine::SceneObject> _alert;
    std::vector<Engine::Weak<Physicals::Actor>> _inside;
};

} // namespace Client::Activities::OrvaneMart
