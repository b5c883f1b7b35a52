#pragma once

#include "activities/ActivityVariationExecutor.h"
#include "activities/CustomAreaDetail.h"

#include <vector>

namespace Client::Activities::Fishing {

/// The templates of the fishing objects at a fishing hole: the score board, the pelican, the
/// tackle, the fish kinds and the effects. Each member names an asset.
struct FishingActivityVariant : Client::Activities::ActivityVariant {
    std::string Name;
    Engine::EnumKey HUD;
    Engine::EnumKey Pelican;
    Engine::EnumKey Rod;
    Engine::EnumKey Bait;
    Engine::EnumKey String;
    Engine::EnumKey Bubble;
    Engine::EnumKey GoldFish;
    Engine::EnumKey EelFish;
    /// The ordinary fish kinds, one master each.
    std::vector<Engine::EnumKey> GenericFishGroup;
    Engine::EnumKey ParticleSplash;
    Engine::EnumKey ParticleBubbles;
    Engine::EnumKey ParticleFishPerfect;
    Engine::EnumKey ParticleSplashWithRipple;
    Engine::EnumKey ParticleHitPerfect;
    Engine::EnumKey ParticleHitSweet;
    Engine::EnumKey ParticleOtterEat;
    Engine::EnumKey ParticlePelicanEat;
    Engine::EnumKey ParticlePelicanPerfect;
    Engine::EnumKey ParticlePelicanReject;
    Engine::EnumKey ParticleFishActivateEffect;
    Engine::EnumKey ParticleFishFailEffect;
    Engine::EnumKey ParticleWowTrailSmall;
    Engine::EnumKey ParticleWowTrailBig;
};

/// One fishing hole the game can be played at, with its places from the area's placed objects.
struct FishingAreaDetail : Client::Activities::CustomAreaDetail {
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> InitialCamera;
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> LookingUpCamera;
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> CastingRodCamera;
    /// The asking pelican's spot first, then where the next one waits, then where new ones land.
    std::vector<Engine::Ref<EditorWorldData::RuntimeObject>> Pelicans;
    std::vector<Engine::Ref<EditorWorldData::RuntimeObject>> LeftSpawnPoints;
    std::vector<Engine::Ref<EditorWorldData::RuntimeObject>> RightSpawnPoints;
    Engine::Ref<EditorWorldData::RuntimeObject> Bait;
    Engine::Ref<EditorWorldData::RuntimeObject> PlayerWow;
    Engine::Ref<EditorWorldData::RuntimeObject> WowFishCenter;
    Engine::Ref<EditorWorldData::RuntimeObject> NPCSpot;

    /// The hole's fishing objects; every hole has them.
    const FishingActivityVariant& GameVariant() const {
        return static_cast<const FishingActivityVariant&>(*Variant);
    }
};

/// The four fishing holes by area, in the order World, Beach, Cave, IceLake.
struct FishingActivityVariantCollection {
    /// New details on every call.
    static std::vector<FishingAreaDetail> Make();
    static const FishingAreaDetail& Get(Areas::AreaNames area);
};

/// Picks the fishing hole of the next game: the one a launcher names, else any of the four.
class FishingActivityVariantExecutor : public ActivityVariationExecutor {
public:
    CustomAreaCollection GetAreaCollection() const override;
    /// The hole chosen, Undefined while none is.
    Areas::AreaNames SelectedArea() const noexcept { return AreaName; }
    static bool IsFishingHole(Areas::AreaNames area);
};

} // namespace Client::Activities::Fishing
