#pragma once

#include "activities/ActivityVariationExecutor.h"
#include "activities/CustomAreaDetail.h"

#include <vector>

namespace Client::Activities::Monster {

/// What a monster place is themed with: the star row, the little creatures and the monsters
/// that come there, each with the set of materials it may wear. Each member names a template.
struct MonsterActivityVariant : Client::Activities::ActivityVariant {
    std::string Name;
    Engine::EnumKey HUD;
    Engine::EnumKey SignHeader;
    Engine::EnumKey LittleCreaturesContainer;
    Engine::EnumKey LittleCreature;
    Engine::EnumKey SpellHint;
    Engine::EnumKey PhonicsBlank;
    Engine::EnumKey PhonicsItem;
    std::vector<Engine::EnumKey> Monsters;
    /// One list of material assets a monster of the same place in Monsters may wear.
    std::vector<std::vector<Engine::EnumKey>> MonsterRandomMaterials;
};

/// One place the monster game is played in, with its stops and answer spots.
struct MonsterAreaDetail : Client::Activities::CustomAreaDetail {
    /// Where the monster jumps in, where it stops halfway and where it stands by the creatures.
    Engine::Ref<EditorWorldData::RuntimeObject> Monster1;
    Engine::Ref<EditorWorldData::RuntimeObject> Monster2;
    Engine::Ref<EditorWorldData::RuntimeObject> Monster3;
    /// The spots the spells are laid out on, in order.
    std::vector<Engine::Ref<EditorWorldData::RuntimeObject>> Answers;

    const MonsterActivityVariant& GameVariant() const {
        return static_cast<const MonsterActivityVariant&>(*Variant);
    }
};

/// The four monster places by area, in the order Clouds, Garden, Kitchen, Lake.
struct MonsterActivityCollection {
    /// New details on every call.
    static std::vector<MonsterAreaDetail> Make();
    static const MonsterAreaDetail& Get(Areas::AreaNames area);
    static bool IsMonsterArea(Areas::AreaNames area);
};

/// Picks the place of the next run: the one a launcher names, else any of the four.
class MonsterActivityVariationExecutor : public ActivityVariationExecutor {
public:
    CustomAreaCollection GetAreaCollection() const override;
    Areas::AreaNames SelectedArea() const noexcept { return AreaName; }
};

} // namespace Client::Activities::Monster
