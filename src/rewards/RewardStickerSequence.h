#pragma once

#include "learning/LearningElementResultRegistrar.h"

#include "framework/flow/Flow.h"

#include <functional>
#include <string>
#include <vector>

namespace Client::Rewards {

/// The stickers one reward shows: those earned now, and those the child had already that went up
/// a level.
struct StickerReward {
    std::vector<std::string> Earned;
    std::vector<std::string> LevelledUp;

    bool Empty() const noexcept { return Earned.empty() && LevelledUp.empty(); }
};

/// Sticker points: each right answer of a run is a point for the sticker of its word; a
/// sticker is earned once its points reach the threshold, and goes up a level each time they
/// reach it again (three points earn it, six make it level two). Points collected during a run
/// are added to the sticker book at its end.
class RewardStickerSequence {
public:
    static constexpr int32_t PointsPerSticker = 3;

    /// The level of a sticker with these points: 0 until it is earned, then 1, 2...
    static constexpr int32_t LevelOf(int32_t progression) noexcept {
        return progression > 0 ? progression / PointsPerSticker : 0;
    }

    /// Starts a fresh table of points for the run of `owner`, fed by the registrar's successes;
    /// the table is forgotten when the owner is deleted.
    static void StartMonitoringNewStickerPoints(
        Tech::Flow::Transient& owner,
        const Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar>& registrar);
    static void ResetNewStickerPoints();
    /// The points collected so far, by sticker, in order of first point.
    static const std::vector<std::pair<std::string, int32_t>>& NewStickerPoints();

    /// Adds the collected points to the sticker book; returns what to wait for while the
    /// stickers earned or levelled up are shown, or none when neither happened.
    static Engine::Ref<Tech::Flow::Transient> TryRun();
    /// The stickers the last TryRun earned.
    static const std::vector<std::string>& LastEarned();
    /// The stickers the child had already that went up a level in the last TryRun.
    static const std::vector<std::string>& LastLevelledUp();
};

} // namespace Client::Rewards
