#pragma once

#include "activities/ActivityVariationExecutor.h"
#include "activities/CustomAreaDetail.h"

#include <map>
#include <vector>

namespace Client::Activities::MushroomCollector {

/// What a garden is themed with: what the children pick there (a mushroom in the village's
/// garden, a flower in the greenhouse, an egg in the barn, a shell on the beach, a crystal in the
/// cave), the score board and the squirrel's look. Each member names an asset.
struct MushroomActivityVariant : Client::Activities::ActivityVariant {
    std::string Name;
    /// The squirrel teacher's texture in this garden.
    std::string SquirrelTexture;
    Engine::EnumKey HUD;
    Engine::EnumKey CollectedMushroomTexture;
    Engine::EnumKey CollectedGoldMushroomTexture;
    Engine::EnumKey QuestionSignNormal;
    Engine::EnumKey QuestionSignSquare;
    Engine::EnumKey QuestionSignWide;
    Engine::EnumKey AnswerSignNormal;
    Engine::EnumKey AnswerSignSquare;
    Engine::EnumKey AnswerSignWide;
    Engine::EnumKey MushroomGeneric;
    Engine::EnumKey MushroomBoost;
    Engine::EnumKey MushroomBomb;
    Engine::EnumKey MushroomIce;
    Engine::EnumKey MushroomMagnet;
    Engine::EnumKey Bomb;
    Engine::EnumKey Ice;
    Engine::EnumKey Gate;
    Engine::EnumKey Megaphone;
    Engine::EnumKey CinematicPull;
    Engine::EnumKey KickstartPowerupEffect;
    Engine::EnumKey BoostPowerupEffect;
    Engine::EnumKey MagnetPowerupEffect;
    Engine::EnumKey BombEffect;
    Engine::EnumKey UpdraftEffect;
    Engine::EnumKey ShockwaveEffect;
    Engine::EnumKey StunnedEffect;
    Engine::EnumKey WowItemAnimations;

    std::string NPCOutfitTexture() const override { return SquirrelTexture; }
};

/// One garden the race can be played in, with its places from the area's placed objects.
struct MushroomAreaDetail : Client::Activities::CustomAreaDetail {
    Engine::Ref<EditorWorldData::RuntimeObject> Squirrel;
    Engine::Ref<EditorWorldData::RuntimeObject> Centre;
    /// Where the garden's gate stands: its place, turn and stretch.
    Engine::Ref<EditorWorldData::RuntimeObject> Gate;
    Engine::Ref<EditorWorldData::RuntimeObject> StudentSpawnPoint;
    std::vector<Engine::Ref<EditorWorldData::RuntimeObject>> MushroomSpots;
    std::vector<Engine::Ref<EditorWorldData::RuntimeObject>> Signs;
    std::vector<Engine::Ref<EditorWorldData::RuntimeObject>> BotWowPos;

    /// The garden's theme; every garden has one.
    const MushroomActivityVariant& GameVariant() const {
        return static_cast<const MushroomActivityVariant&>(*Variant);
    }
};

/// The five gardens by area, in the order World, Greenhouse, Barn, Beach, Cave.
struct MushroomActivityAreaCollection {
    static std::vector<MushroomAreaDetail> Make();
    static const MushroomAreaDetail& Get(Areas::AreaNames area);
};

/// Picks the garden of the next race: the village's own garden until the child has been
/// introduced to the race, then any of the five with equal chance; a garden already chosen (a
/// restart in a given garden) is kept.
class MushroomActivityVariationExecutor : public ActivityVariationExecutor {
public:
    CustomAreaCollection GetAreaCollection() const override;
    Areas::AreaNames SelectAreaNameByCustomLogic() const override;
    /// The garden chosen, Undefined while none is.
    Areas::AreaNames SelectedArea() const noexcept { return AreaName; }
    /// The village's garden while the introduction is still to come, else no preset.
    static Areas::AreaNames SelectAreaNameByCustomLogic(bool introductionCompleted);
};

} // namespace Client::Activities::MushroomCollector
