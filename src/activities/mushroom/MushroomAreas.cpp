/*
 * Builds the details of the five gardens and decides which one a race should start in. Each garden
 * joins two sources: the objects placed in its generated area table, copied by Fill, and a theme
 * of asset keys, which starts from Shared and is completed by the variant macro. Make builds the
 * whole list anew on each call, while Get keeps one list for lookups. The executor hands out a
 * freshly made list and presets a garden only until the introduction flag is set.
 */
#include "activities/mushroom/MushroomAreas.h"

#include "activities/common/ActivityFlags.h"
#include "activities/common/CustomAreaPlaces.h"

#include "AreaTables.h"
#include "assets/Activities.h"

namespace Client::Activities::MushroomCollector {

namespace {

namespace P = Client::Assets::Activities::MushroomCollector;
using Areas::AreaNames;
using Tech::Fernwick::InGameFlags;

/// What every garden shares; the themed members are filled in by the garden.
MushroomActivityVariant Shared() {
    // Only keys that are the same in all gardens belong here. The themed ones stay at their
    // defaults until the macro sets them, so a new themed member needs a line there as well.
    MushroomActivityVariant v;
    v.QuestionSignNormal = Engine::EnumKey(P::Physicals::QuestionSignNormal);
    v.QuestionSignSquare = Engine::EnumKey(P::Physicals::QuestionSignSquare);
    v.QuestionSignWide = Engine::EnumKey(P::Physicals::QuestionSignWide);
    v.AnswerSignNormal = Engine::EnumKey(P::Physicals::AnswerSignNormal);
    v.AnswerSignSquare = Engine::EnumKey(P::Physicals::AnswerSignSquare);
    v.AnswerSignWide = Engine::EnumKey(P::Physicals::AnswerSignWide);
    v.Ice = Engine::EnumKey(P::Particles::IceCube);
    v.Gate = Engine::EnumKey(P::Physicals::Gate);
    v.CinematicPull = Engine::EnumKey(P::Physicals::CinematicPullMushroom);
    v.KickstartPowerupEffect = Engine::EnumKey(P::Particles::KickstartBoostEffect);
    v.BoostPowerupEffect = Engine::EnumKey(P::Particles::MushroomBoostEffect);
    v.MagnetPowerupEffect = Engine::EnumKey(P::Particles::MagnetPlayerParticleEffect);
    v.BombEffect = Engine::EnumKey(P::Particles::AirBombExplosion);
    v.UpdraftEffect = Engine::EnumKey(P::Particles::UpdraftEffect);
    v.ShockwaveEffect = Engine::EnumKey(P::Particles::MushroomShockwave);
    v.StunnedEffect = Engine::EnumKey(P::Particles::StunnedEffect);
    return v;
}

// Builds a theme in a lambda that is called on the spot, pasting the arguments into asset names.
// With THING as Flower and MEGA as Greenhouse it reads PickupFlower, PickupFlowerBoost,
// AirBombFlowerVariant, WoWMomentFlower and MegaphoneGreenhouse; ICON as Flower gives IconFlower
// and IconFlowerGold. A garden therefore needs assets under all these names, and one that is
// missing stops the build rather than the race. NAME is not looked up, only turned into text.
#define WF_MUSHROOM_VARIANT(NAME, TEX, HUDKEY, ICON, THING, MEGA)                                            \
    [] {                                                                                                     \
        auto v = Shared();                                                                                   \
        v.Name = #NAME;                                                                                      \
        v.SquirrelTexture = TEX;                                                                             \
        v.HUD = Engine::EnumKey(P::UI::HUDKEY);                                                              \
        v.CollectedMushroomTexture = Engine::EnumKey(P::UI::Icon##ICON);                                     \
        v.CollectedGoldMushroomTexture = Engine::EnumKey(P::UI::Icon##ICON##Gold);                           \
        v.MushroomGeneric = Engine::EnumKey(P::Physicals::Pickup##THING);                                    \
        v.MushroomBoost = Engine::EnumKey(P::Physicals::Pickup##THING##Boost);                               \
        v.MushroomBomb = Engine::EnumKey(P::Physicals::Pickup##THING##Bomb);                                 \
        v.MushroomIce = Engine::EnumKey(P::Physicals::Pickup##THING##Ice);                                   \
        v.MushroomMagnet = Engine::EnumKey(P::Physicals::Pickup##THING##Magnet);                             \
        v.Bomb = Engine::EnumKey(P::Physicals::AirBomb##THING##Variant);                                     \
        v.Megaphone = Engine::EnumKey(P::Physicals::Megaphone##MEGA);                                        \
        v.WowItemAnimations = Engine::EnumKey(P::Physicals::WoWMoment##THING);                               \
        return v;                                                                                            \
    }()

// Works for any table type whose Get returns an object with these member names; the tables need no
// common base, as a missing member shows up when the template is compiled.
template <class Table>
MushroomAreaDetail Fill(AreaNames area, int32_t variantParam, MushroomActivityVariant variant) {
    const auto& t = Table::Get();
    MushroomAreaDetail d;
    d.Area = area;
    d.FMODVariantParam = variantParam;
    d.Player = t.Player;
    d.ActivityCamera = t.ActivityCamera;
    d.WowCamera = t.WowCamera;
    // Music is optional: without it the key keeps its default value.
    if (t.Bgm)
        d.Bgm = t.Bgm->FMODEventKey;
    d.Squirrel = t.Npc;
    d.Centre = t.Centre;
    d.Gate = t.Gate;
    d.StudentSpawnPoint = t.StudentSpawnPoint;
    // The three groups of places are read through their pointers, so every garden's table must
    // have them, even if a group holds no objects.
    d.MushroomSpots = t.MushroomSpots->Objects;
    d.Signs = t.Signs->Objects;
    d.BotWowPos = t.BotWowPos->Objects;
    // The detail gets a theme object of its own. It has to be a MushroomActivityVariant, because
    // GameVariant casts down to that type without checking.
    d.Variant = Engine::New<MushroomActivityVariant>(std::move(variant));
    return d;
}

} // namespace

std::vector<MushroomAreaDetail> MushroomActivityAreaCollection::Make() {
    using namespace Areas::Generated;
    // The number after each area is its sound variant, written out by hand from 0 to 4. It belongs
    // to the garden and not to the place in the list, so moving an entry must not change it.
    std::vector<MushroomAreaDetail> areas;
    areas.push_back(Fill<Mushroom_WorldAreaData::MushroomCollector>(
        AreaNames::Mushroom_World, 0,
        WF_MUSHROOM_VARIANT(MushroomActivityMushroomWorld, "SquirrelTex", MushroomCollectorHud, Mushroom,
                            Mushroom, World)));
    areas.push_back(Fill<Mushroom_GreenhouseAreaData::MushroomCollector>(
        AreaNames::Mushroom_Greenhouse, 1,
        WF_MUSHROOM_VARIANT(MushroomActivityMushroomGreenhouse, "SquirrelGreenHouseTex", FlowerCollectorHud,
                            Flower, Flower, Greenhouse)));
    areas.push_back(Fill<Mushroom_BarnAreaData::MushroomCollector>(
        AreaNames::Mushroom_Barn, 2,
        WF_MUSHROOM_VARIANT(MushroomActivityMushroomBarn, "SquirrelBarnTex", EggCollectorHud, Egg, Egg,
                            Barn)));
    areas.push_back(Fill<Mushroom_BeachAreaData::MushroomCollector>(
        AreaNames::Mushroom_Beach, 3,
        WF_MUSHROOM_VARIANT(MushroomActivityMushroomBeach, "SquirrelBeachTex", ShellCollectorHud, Shell,
                            Shell, Beach)));
    areas.push_back(Fill<Mushroom_CaveAreaData::MushroomCollector>(
        AreaNames::Mushroom_Cave, 4,
        WF_MUSHROOM_VARIANT(MushroomActivityMushroomCave, "SquirrelCaveTex", CrystalCollectorHud, Crystal,
                            Crystal, Cave)));
    return areas;
}

const MushroomAreaDetail& MushroomActivityAreaCollection::Get(AreaNames area) {
    // Built on the first call and kept until the program ends, so the list behind the returned
    // reference is not rebuilt between calls.
    static const std::vector<MushroomAreaDetail> areas = Make();
    return Common::FindAreaDetail(areas, area, "mushroom garden");
}

// Undefined means that nothing is preset, which leaves the choice to the base executor.
AreaNames MushroomActivityVariationExecutor::SelectAreaNameByCustomLogic(bool introductionCompleted) {
    return introductionCompleted ? AreaNames::Undefined : AreaNames::Mushroom_World;
}

// The flag is read on every call, so finishing the introduction counts from the next choice on.
// Any value but 0 means completed: 0 gives Mushroom_World, 1 gives Undefined.
AreaNames MushroomActivityVariationExecutor::SelectAreaNameByCustomLogic() const {
    return SelectAreaNameByCustomLogic(
        Common::ActivityFlags::Get(
            InGameFlags::MushroomActivity_PlayerHasCompleted_MonkeyIntroducesMushroomListenUnderstandWord) !=
        0);
}

// Makes its own list instead of sharing the one in Get, so a garden's theme here is a different
// object from the one Get returns; compare gardens by area, not by pointer.
CustomAreaCollection MushroomActivityVariationExecutor::GetAreaCollection() const {
    return Common::ToAreaCollection(MushroomActivityAreaCollection::Make());
}

} // namespace Client::Activities::MushroomCollector
