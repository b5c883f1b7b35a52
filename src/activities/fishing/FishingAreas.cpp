/*
 * Builds the details of the four fishing holes from generated area tables and finds the one that
 * belongs to an area name. Make calls Fill once for each hole; Fill copies the placed objects out
 * of that area's table and attaches the templates made by Variant. Get keeps one list for the life
 * of the program, while GetAreaCollection builds new details at each call, so the two work on
 * separate objects.
 */
#include "activities/fishing/FishingAreas.h"

#include "activities/common/CustomAreaPlaces.h"

#include "AreaTables.h"
#include "assets/Activities.h"

namespace Client::Activities::Fishing {

namespace {

namespace P = Client::Assets::Activities::Fishing_;
using Areas::AreaNames;

/// Every hole uses the same objects; only the places and the sound variant differ.
FishingActivityVariant Variant(std::string name) {
    FishingActivityVariant v;
    v.Name = std::move(name);
    v.HUD = Engine::EnumKey(P::UIs::FishingHUD);
    v.Pelican = Engine::EnumKey(Client::Assets::Activities::Fishing::Pelican);
    v.Rod = Engine::EnumKey(P::Physicals_::Rods::Rod);
    v.Bait = Engine::EnumKey(P::Physicals_::Rods::Bait);
    v.String = Engine::EnumKey(P::Physicals_::Rods::String);
    v.Bubble = Engine::EnumKey(P::Physicals_::Misc::Bubble);
    v.GoldFish = Engine::EnumKey(P::Physicals_::FishSpecial::GoldFish);
    v.EelFish = Engine::EnumKey(P::Physicals_::FishSpecial::EelFish);
    // Walks the enumerators of FishRandom at compile time, so a kind added to that enum joins the
    // group without a change here. The enum has to be described to Boost.Describe for this.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<P::Physicals_::FishRandom>>(
        [&](auto kind) { v.GenericFishGroup.emplace_back(kind.value); });
    v.ParticleSplash = Engine::EnumKey(P::Particles::Splash);
    v.ParticleBubbles = Engine::EnumKey(P::Particles::Bubbles);
    v.ParticleFishPerfect = Engine::EnumKey(P::Particles::FishPerfect);
    v.ParticleSplashWithRipple = Engine::EnumKey(P::Particles::SplashWithRipple);
    v.ParticleHitPerfect = Engine::EnumKey(P::Particles::HitPerfect);
    v.ParticleHitSweet = Engine::EnumKey(P::Particles::HitSweet);
    v.ParticleOtterEat = Engine::EnumKey(P::Particles::OtterEat);
    v.ParticlePelicanEat = Engine::EnumKey(P::Particles::PelicanEat);
    v.ParticlePelicanPerfect = Engine::EnumKey(P::Particles::PelicanPerfect);
    v.ParticlePelicanReject = Engine::EnumKey(P::Particles::PelicanReject);
    v.ParticleFishActivateEffect = Engine::EnumKey(P::Particles::FishActivateEffect);
    v.ParticleFishFailEffect = Engine::EnumKey(P::Particles::FishFailEffect);
    v.ParticleWowTrailSmall = Engine::EnumKey(P::Particles::WowTrailSmall);
    v.ParticleWowTrailBig = Engine::EnumKey(P::Particles::WowTrailBig);
    return v;
}

// Data is the generated table class of one area, with the nested types FishingActivity and Global.
// A table that lacks one of the members read here stops the build, so a new hole needs the same
// set of placed objects.
template <class Data>
FishingAreaDetail Fill(AreaNames area, int32_t variantParam, std::string variantName) {
    const auto& t = Data::FishingActivity::Get();
    const auto& global = Data::Global::Get();
    FishingAreaDetail d;
    d.Area = area;
    d.FMODVariantParam = variantParam;
    // An area without fishing music leaves Bgm at its default.
    if (global.SceneAudio_FishingBgm)
        d.Bgm = global.SceneAudio_FishingBgm->FMODEventKey;
    d.Player = t.Player;
    d.InitialCamera = t.CameraInitial;
    d.ActivityCamera = t.Camera;
    d.LookingUpCamera = t.CameraLookUp;
    d.CastingRodCamera = t.CameraCastingRod;
    d.WowCamera = t.WowMoment_Cam1;
    d.Pelicans = t.Pelicans->Objects;
    d.LeftSpawnPoints = t.LeftSpawnPoints->Objects;
    d.RightSpawnPoints = t.RightSpawnPoints->Objects;
    d.Bait = t.Bait;
    d.PlayerWow = t.WowMoment_PlayerDancing;
    d.WowFishCenter = t.WowMoment_WowFishCenter;
    d.NPCSpot = t.NPCSpot;
    // Each detail gets a variant object of its own. GameVariant casts Variant to
    // FishingActivityVariant without a check, so exactly this type has to be stored here.
    d.Variant = Engine::New<FishingActivityVariant>(Variant(std::move(variantName)));
    return d;
}

} // namespace

std::vector<FishingAreaDetail> FishingActivityVariantCollection::Make() {
    using namespace Areas::Generated;
    std::vector<FishingAreaDetail> holes;
    holes.push_back(
        Fill<FishingHole_WorldAreaData>(AreaNames::FishingHole_World, 1, "FishingActivityFishingHoleWorld"));
    holes.push_back(
        Fill<FishingHole_BeachAreaData>(AreaNames::FishingHole_Beach, 2, "FishingActivityFishingHoleBeach"));
    holes.push_back(
        Fill<FishingHole_CaveAreaData>(AreaNames::FishingHole_Cave, 3, "FishingActivityFishingHoleCave"));
    // The ice lake shares the cave's sound variant.
    holes.push_back(Fill<FishingHole_IceLakeAreaData>(AreaNames::FishingHole_IceLake, 3,
                                                      "FishingActivityFishingHoleIceLake"));
    return holes;
}

const FishingAreaDetail& FishingActivityVariantCollection::Get(AreaNames area) {
    // Static because a reference to a detail leaves this function, so the list has to outlive the
    // call. It is built at the first call and not again.
    static const std::vector<FishingAreaDetail> holes = Make();
    return Common::FindAreaDetail(holes, area, "fishing hole");
}

// Has to name the same areas as Make: a hole added only there would still give false here.
bool FishingActivityVariantExecutor::IsFishingHole(AreaNames area) {
    return area == AreaNames::FishingHole_World || area == AreaNames::FishingHole_Beach ||
           area == AreaNames::FishingHole_Cave || area == AreaNames::FishingHole_IceLake;
}

CustomAreaCollection FishingActivityVariantExecutor::GetAreaCollection() const {
    return Common::ToAreaCollection(FishingActivityVariantCollection::Make());
}

} // namespace Client::Activities::Fishing
