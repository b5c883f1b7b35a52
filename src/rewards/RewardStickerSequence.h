#pragma once

#include "learning/LearningElementResultRegistrar.h"

#include "framework/flow/Flow.h"

#include <functional>
#include <string>
#include <vector>

namespace Client::Rewards {

/// Sticker points: each right answer of a run is a point for the sticker of its word; a
/// sticker is earned once its points reach the threshold. Points collected during a run are
/// added to the sticker book at its end.
class RewardStickerSequence {
public:
    static constexpr int32_t PointsPerSticker = 3;

    /// Starts a fresh table of points for the run of `owner`, fed by the registrar's successes;
    /// the table is forgotten when the owner is deleted.
    static void StartMonitoringNewStickerPoints(
        Tech::Flow::Transient& owner,
        const Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar>& registrar);
    static void ResetNewStickerPoints();
    /// The points collected so far, by sticker, in order of first point.
    static const std::vector<std::pair<std::string, int32_t>>& NewStickerPoints();

    /// Adds the collected points to the sticker book; returns what to wait for while the
    /// earned stickers are shown, or none when nothing was earned.
    static Engine::Ref<Tech::Flow::Transient> TryRun();
    /// The stickers the last TryRun earned.
    static const std::vector<std::string>& LastEarned();
    /// Shows earned stickers; start-up installs the screen that plays it.
    static inline std::function<Engine::Ref<Tech::Flow::Transient>(const std::vector<std::string>& stickers)>
        Present;
};

} // namespace Client::Rewards
