#pragma once

#include "framework/flow/Flow.h"

#include <functional>
#include <string_view>

namespace Client::Activities {

class ActivitySequence;
struct ActivityResult;

/// What the activity framework asks of the application around it. Start-up and the reward
/// subsystem fill these in; each one left empty means the application part is absent.
struct ActivityHost {
    /// Whether a run built now plays the classroom's way: no tutorial, wow moment or reward,
    /// and a start that waits for SetReady. Empty: there is no entry component, which is
    /// the classroom's way.
    static inline std::function<bool()> ClassroomMode;
    /// Whether the finish step may give coins or an item: the home edition in free play.
    static inline std::function<bool()> RewardsAllowed;
    /// An analytics report of an action ("PlayActivity"...) on an activity type's name.
    static inline std::function<void(std::string_view action, std::string_view target)> Report;
    /// Shows or hides the common overlay while an activity runs.
    static inline std::function<void(bool show)> ShowCommonUI;

    /// Sticker points: collecting starts with each run and is cleared by a restart.
    static inline std::function<void(ActivitySequence&)> StartMonitoringNewStickerPoints;
    static inline std::function<void()> ResetNewStickerPoints;
    /// Each returns what the sequence waits for, or none when there is nothing to show.
    static inline std::function<Engine::Ref<Tech::Flow::Transient>(ActivitySequence&)> RunStickerReward;
    static inline std::function<Engine::Ref<Tech::Flow::Transient>(bool overallEffort)> RunGrowthMindset;
    static inline std::function<void(const ActivityResult&)> RunCoinsOrItemReward;

    /// Empties every hook (tests).
    static void Reset();

    static bool IsClassroomMode() { return !ClassroomMode || ClassroomMode(); }
};

} // namespace Client::Activities
