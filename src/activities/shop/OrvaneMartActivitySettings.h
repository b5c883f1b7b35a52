/*
 * Gathers the fixed numbers of a shop shift, from pacing and customers to items and cameras, in
 * one struct that has no state and no methods. Its members are static constexpr and so implicitly
 * inline, which lets several sources include the header without duplicate definitions; a changed
 * value takes effect once those sources are rebuilt. Units differ between neighbouring lines, so
 * read the name before combining two values.
 */
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

namespace Client::Activities::OrvaneMart {

/// The shop's fixed tuning values. Times are in the unit their names say, distances in metres,
/// angles in degrees.
struct OrvaneMartActivitySettings {
    static constexpr float IntroSequenceDelayTime = 0.0f;
    static constexpr float IntroSequenceItemPanTime = 1.6f;
    static constexpr float IntroSequenceSecondsToHoldOnItems = 0.7f;
    static constexpr float IntroSequencePanBackToPlayerTime = 0.0f;
    // Five minutes are 300 seconds, while the near-end limit below counts seconds and the wait
    // after it milliseconds (3000 is 3 seconds); convert before comparing them.
    static constexpr float PlayPhaseDefaultTimeInMinutes = 5.0f;
    /// Remaining whole seconds at or below which the timer turns red.
    static constexpr int32_t TimerNearEndTimeInSeconds = 5;
    static constexpr int32_t PlayPhaseEndOfPhaseWaitInMilliseconds = 3000;
    static constexpr int32_t DefaultMoneyPerChallenge = 1;
    static constexpr int32_t MaxNPCsInStore = 2;
    static constexpr int32_t DefaultHappinessPerChallenge = 1;
    static constexpr int32_t CompletedChallengesToBanRepickingChallengesFor = 2;
    static constexpr float NpcDefaultHappiness = 1.0f;
    static constexpr float NpcSecondsBetweenSadnessAlert = 12.5f;
    // At this rate alone, the default happiness of 1.0 would run out after about 67 seconds (1.0 /
    // 0.015).
    static constexpr float NpcHappinessDecayPerSecond = 0.015f;
    // Stays below the attention threshold of 3.0 on the next line, so a starting value within this
    // maximum has not reached it.
    static constexpr float NpcMaxStartingAttention = 1.0f;
    static constexpr float NpcAttentionThreshold = 3.0f;
    static constexpr float NpcSecondsBetweenTryingToFacePlayer = 1.75f;
    static constexpr float NpcAngleRequiredToFacePlayer = 25.0f;
    static constexpr float NpcRunToShopkeeperSpeedMultiplier = 1.75f;
    static constexpr float MinBrowsingLoiterTime = 1.0f;
    static constexpr float MaxBrowsingLoiterTime = 5.0f;
    static constexpr int32_t NumberOfChallengeDistractions = 2;
    static constexpr int32_t MinimumChallengesNeededToBeginRandomizingPicks = 4;
    static constexpr float ItemCollectRange = 2.0f;
    static constexpr float ItemRespawnTime = 3.0f;
    static constexpr float SpaceBetweenCustomersInQueue = 0.75f;
    static constexpr float HappinessToPaymentModifier = 10.0f;
    static constexpr glm::vec3 CameraBoundsOffset{0, 0, -4.7f};
    static constexpr glm::vec3 CameraBoundsExpansion{-9, 0, 3};
    static constexpr glm::vec3 DialogueCameraBoundsExpansion{-0.1f, 0, 0};
    static constexpr glm::vec3 CustomerMessageBubbleOffset{0.5f, 1.5f, 0};
    static constexpr glm::vec3 CustomerMessageBubbleArrowGoalOffset{0, 0.8f, 0};
    // Smaller than the maximum on the next line, which leaves 0.2 metres between the two
    // distances.
    static constexpr float TargetFollowDistance = 0.5f;
    static constexpr float MaxFollowDistance = 0.7f;
    static constexpr float FollowRepathTimeSeconds = 0.25f;
    static constexpr float ItemCollectionTimeSeconds = 1.0f;
    static constexpr float ItemCollectionArcHeight = 1.0f;
    static constexpr float ItemCollectionSpin = 180.0f;
    static constexpr float ItemCollectionFinishScale = 0.25f;
    static constexpr glm::vec3 ItemCollectionPlayerOffset{0, 1, 0};
};

} // namespace Client::Activities::OrvaneMart
