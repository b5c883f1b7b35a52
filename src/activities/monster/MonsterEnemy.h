#pragma once

#include "app/animation/Animation.h"

#include "world/animation/PhysicalAnimationEvent.h"

#include <optional>

namespace Client::EditorWorldData {
class RuntimeObject;
}

namespace Client::Activities::Monster {

class CreatureBlob;
class MonsterActivity;
class MonsterEnemyStructure;

/// The monster of one round, cloned from its master each round: it jumps in at the first stop,
/// runs nearer after each wrong spell, is beaten by a right one, dodges a wrong one, and at
/// last grabs a creature and runs home with it. Each copy draws its own colour and parts.
class MonsterEnemy : public Tech::Vexel::CloneableWrapper<MonsterEnemy, Physicals::PhysicalAnimationEvent> {
public:
    MonsterEnemy(MonsterActivity& activity, int32_t monsterIndex);
    MonsterEnemy(const MonsterEnemy& other) = default;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    int32_t MonsterIndex() const noexcept { return _monsterIndex; }

    virtual Tech::Flow::Routine Enters();
    virtual Tech::Flow::Routine RunsToMidway();
    virtual Tech::Flow::Routine RunsToCreatures();
    virtual Tech::Flow::Routine GrabCreature(Engine::Ref<CreatureBlob> creature);
    virtual Tech::Flow::Routine Exits();
    virtual Tech::Flow::Routine Defeat(glm::vec3 impactPoint, glm::vec3 impactNormal);
    virtual Tech::Flow::Routine Dodge(glm::vec3 impactNormal);

    /// The material drawn for this copy; none before it is placed.
    const Engine::EnumKey& Material() const noexcept { return _material; }
    /// The look rotation of a spell's effect along a direction (none for a zero one).
    static std::optional<glm::quat> LookAlong(glm::vec3 direction);
    /// Keeps one of the objects, removing it from the list, and destroys the others from the
    /// last to the first.
    static void KeepOneRandomItem(std::vector<Engine::SceneObject*>& items);

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    int32_t Play(const std::optional<Animation>& state, std::optional<float> crossfade);
    Tech::Flow::Routine RunTo(const EditorWorldData::RuntimeObject* stop);
    void ApplyVariant();

    Engine::Weak<MonsterActivity> _activity;
    int32_t _monsterIndex = 0;
    std::optional<Animation> _jumpIn, _jumpOut, _run, _runCarry, _idle, _grab, _kill, _block;
    Engine::Weak<Engine::SceneObject> _carryAtBone;
    Engine::EnumKey _material;
};

} // namespace Client::Activities::Monster
