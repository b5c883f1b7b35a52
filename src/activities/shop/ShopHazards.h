#pragma once

#include "activities/shop/HazardGenerator.h"

#include "framework/flow/Routine.h"

#include "engine/core/Ref.h"

namespace Engine {
class ParticleSystem;
class SceneObject;
class Transform;
} // namespace Engine

namespace Client::Physicals {
class Actor;
class Journey;
} // namespace Client::Physicals

namespace Client::Activities::OrvaneMart {

/// The puddle a kicked bucket leaves on the floor. Whoever walks into it, the child or a
/// customer, slips and sits down with a bump; a customer then goes on with its walk, the child
/// stays put until sent somewhere. It goes when the child mops it up.
class TripTrigger : public Tech::Vexel::CloneableWrapper<TripTrigger, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// The student slips: its walk waits (the child's is dropped), and nothing starts a new one
    /// until the slip has played out. Slipping again while down starts the slip over.
    void TripStudent(Physicals::Actor& student);

protected:
    void PostInstantiate() override;
    void OnTriggerEnter(Tech::Vexel::Physical* other) override;

private:
    /// Owned by the scope, so a student who slipped gets up even when the puddle is mopped up
    /// under it.
    static Tech::Flow::Routine GetUp(Engine::Weak<Physicals::Actor> student,
                                     Engine::Weak<Physicals::Journey> journey,
                                     Engine::Ref<Tech::Flow::Transient> slipping);
};

/// A mop bucket by the aisle. Kicked over by an angry customer it tips, splashes and leaves a
/// puddle across the aisle with a marker over it, until the child taps it and mops it up.
class BucketHazard : public Tech::Vexel::CloneableWrapper<BucketHazard, HazardPhysical> {
public:
    explicit BucketHazard(Tech::Vexel::Scope& scope);
    /// A placed bucket shares its master's puddle template and has a puddle of its own.
    BucketHazard(const BucketHazard& other);
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    glm::vec3 IndicationGoal() const override;
    void OnActivate(Tech::Vexel::Physical& actor) override;
    void OnCleanUp(Tech::Vexel::Physical& actor) override;
    /// The puddle on the floor while the bucket is spilt.
    TripTrigger* ActiveTripTrigger() const { return _activeTripTrigger.Get(); }

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    Engine::Weak<Engine::ParticleSystem> _effect;
    Engine::Weak<Engine::SceneObject> _tripTriggerSpawn;
    Engine::Weak<Engine::Transform> _alert;
    Engine::Ref<TripTrigger> _masterTripTrigger;
    Engine::Ref<TripTrigger> _activeTripTrigger;
    /// Plays the bucket's sounds as its clips fire their events.
    Engine::Ref<Tech::Flow::Transient> _sounds;
};

} // namespace Client::Activities::OrvaneMart
