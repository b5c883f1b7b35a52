#pragma once

#include "app/animation/Animation.h"
#include "world/animation/PhysicalAnimationEvent.h"

#include "layouts/SpellFighting.h"

#include <array>
#include <optional>
#include <vector>

namespace Client::Activities::Monster {

class MonsterActivity;

/// One little creature the child keeps safe: it bounces, stops, and while monsters come it keeps
/// switching at random between looking about and shaking with fright.
class CreatureBlob : public Tech::Vexel::CloneableWrapper<CreatureBlob, Physicals::PhysicalAnimationEvent> {
public:
    explicit CreatureBlob(MonsterActivity& activity);
    CreatureBlob(const CreatureBlob& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    void AnimateIdle();
    void AnimateMoving();
    void AnimateMovingStop();
    void AnimateTerrified();

protected:
    void PostInstantiate() override;

private:
    void StopTerrified();
    void PlayLater(const Animation& state);

    Engine::Weak<MonsterActivity> _activity;
    Engine::Ref<Tech::Flow::Timer> _terrifiedLoop;
    Engine::Ref<Tech::Flow::Timer> _later;
};

/// The five creatures' slots in front of the child. The front of the list is taken first.
class LittleCreaturesContainer
    : public Tech::Vexel::CloneableWrapper<LittleCreaturesContainer, Tech::Vexel::Physical> {
public:
    explicit LittleCreaturesContainer(MonsterActivity& activity);
    LittleCreaturesContainer(const LittleCreaturesContainer& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    std::vector<Engine::Ref<CreatureBlob>> Creatures;

    Tech::Flow::Routine Enter();
    Tech::Flow::Routine Shuffle();
    Tech::Flow::Routine MakeCircle();
    Tech::Flow::Routine Calm();
    /// The next creature, off its slot and idle; none when all are gone.
    Engine::Ref<CreatureBlob> TakeOne();
    Engine::SceneObject* GetContainers(int32_t index) const;
    /// The container state for the creatures left; throws outside 1 to 4.
    static const Animation& ShuffleState(size_t creaturesLeft);

protected:
    void PostInstantiate() override;

private:
    int32_t PlayContainer(const Animation& state, std::optional<float> crossfade);

    Engine::Weak<MonsterActivity> _activity;
    std::optional<
        Layouts::Activities::Monster::Physicals::LittleCreaturesContainer::LittleCreaturesContainerLayout>
        _layout;
    std::array<Engine::Weak<Engine::SceneObject>, 5> _slots;
};

} // namespace Client::Activities::Monster
