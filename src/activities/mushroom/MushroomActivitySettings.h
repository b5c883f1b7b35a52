#pragma once

#include <array>
#include <cstdint>

namespace Client::Activities::MushroomCollector {

/// The tuning values of the mushroom race. Times are seconds unless named otherwise, distances
/// world units, speeds plain factors. A few (the brain points, the bots' reach, the boost's score
/// and kick-start, the ice's delay, the bomb's push and colour) are kept for the studio's tuning
/// sheet though the race does not read them.
struct MushroomActivitySettings {
    static constexpr int32_t BraintPointsReward = 15;
    static constexpr float MushroomInteractRangeForPlayer = 1.2f;
    static constexpr float MushroomInteractRangeForBot = 1.0f;
    /// The radius of a bed's first ring, and the distance under which one stands at the bed.
    static constexpr float PrimaryMushroomRadius = 1.25f;
    static constexpr int32_t PrimaryMushroomMin = 10;
    static constexpr int32_t PrimaryMushroomMax = 14;
    static constexpr float SecondaryMushroomRadius = 0.8f;
    static constexpr int32_t SecondaryMushroomMin = 4;
    static constexpr int32_t SecondaryMushroomMax = 6;
    static constexpr float MushroomScaleMin = 0.9f;
    static constexpr float MushroomScaleMax = 1.1f;
    static constexpr float MushroomGrowTimeMin = 0.6f;
    static constexpr float MushroomGrowTimeMax = 1.8f;
    static constexpr float MushroomSpawnRate = 0.1f;
    static constexpr float StudentWaitMin = 0.3f;
    static constexpr float StudentWaitMax = 0.4f;
    static constexpr float BoostMushroomDuration = 30.0f;
    static constexpr float BoostMushroomSpeedMultiplier = 1.2f;
    static constexpr int32_t BoostMushroomScore = 2;
    static constexpr float BoostKickstartDuration = 2.0f;
    static constexpr float BoostKickstartSpeedMultiplier = 4.0f;
    static constexpr float MagnetDuration = 30.0f;
    static constexpr float MagnetRange = 1.5f;
    static constexpr int32_t MagnetScore = 2;
    static constexpr float IceMushroomDuration = 10.0f;
    static constexpr float IceMushroomDelay = 1.0f;
    static constexpr int32_t IceMushroomHitMin = 7;
    /// Exclusive: the ice takes 7 to 10 taps.
    static constexpr int32_t IceMushroomHitMax = 11;
    static constexpr float BombMushroomDelay = 0.0f;
    static constexpr float BombMushroomTimeBeforeExplode = 1.0f;
    static constexpr float BombMushroomRange = 8.0f;
    static constexpr float BombMushroomPushDuration = 0.15f;
    static constexpr float BombMushroomStunDuration = 1.5f;
    /// White, as red, green, blue and alpha.
    static constexpr std::array<float, 4> BombMushroomColour{1, 1, 1, 1};
    static constexpr float RunSpeed = 0.8f;
    static constexpr float WoWParticleSystemYOffset = 0.0f;
    static constexpr float CollectionZoomDistance = 7.0f;
    static constexpr float CollectionZoomDistanceThreshold = 1.5f;
    static constexpr float InitialPullSpeed = 200.0f;
    static constexpr float PullSpeedIncreasePerSecond = 50.0f;
    static constexpr float DistanceToPullAllCharacters = 0.8f;
    static constexpr float MaxPullTime = 3.0f;
    static constexpr float ExtraPullTime = 0.5f;
    static constexpr bool ShouldDenyInput = true;
    static constexpr int32_t NumberOfFailTimesBeforeMonkeyShowsUp = 2;
};

} // namespace Client::Activities::MushroomCollector
