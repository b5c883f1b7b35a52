#pragma once

#include "framework/flow/Flow.h"
#include "framework/flow/Future.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Tech::Vexel {
class Scope;
}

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
    /// The common overlay's display mode (main 0, main without bottom 1, in game 2, hidden 3)
    /// and the switch to another: mode, update the stats, mute their sounds, force.
    static constexpr int CommonUIMain = 0;
    static constexpr int CommonUIInGame = 2;
    static constexpr int CommonUIHidden = 3;
    /// The overlay in its in-game mode (the way out stands), unless it is already.
    static void ShowInGameCommonUI() {
        if (CommonUIDisplayMode && CommonUIDisplayMode() == CommonUIInGame)
            return;
        if (SetCommonUIDisplayMode)
            SetCommonUIDisplayMode(CommonUIInGame, true, true, true);
    }
    static inline std::function<int()> CommonUIDisplayMode;
    static inline std::function<void(int mode, bool updateStats, bool mute, bool force)>
        SetCommonUIDisplayMode;
    /// Whether the world's child is a boy; empty when there is no child in the world.
    static inline std::function<std::optional<bool>()> PlayerIsBoy;
    /// A yes/no question to the child; the future holds true for the tick, false for the
    /// cross, and ends without a value when the prompt is closed another way.
    static inline std::function<Engine::Ref<Tech::Flow::Future<bool>>()> AskYesNo;
    /// The quiz games' debrief popup in a main loop's scope: title, message, button text; the
    /// returned transient ends when its button closes it.
    static inline std::function<Engine::Ref<Tech::Flow::Transient>(
        Tech::Vexel::Scope& scope, const std::string& title, const std::string& message,
        const std::string& buttonText)>
        ShowDebriefPopup;
    /// Whether the outfit fitting screen is open, which keeps the common overlay to itself.
    static inline std::function<bool()> FittingScreenOpen;

    /// Sticker points: collecting starts with each run and is cleared by a restart.
    static inline std::function<void(ActivitySequence&)> StartMonitoringNewStickerPoints;
    static inline std::function<void()> ResetNewStickerPoints;
    /// Each returns what the sequence waits for, or none when there is nothing to show.
    static inline std::function<Engine::Ref<Tech::Flow::Transient>(ActivitySequence&)> RunStickerReward;
    static inline std::function<Engine::Ref<Tech::Flow::Transient>(bool overallEffort)> RunGrowthMindset;
    static inline std::function<void(const ActivityResult&)> RunCoinsOrItemReward;

    /// Empties every hook (tests).
    /// Where the child stands now; none without a child.
    static inline std::function<std::optional<glm::vec3>()> PlayerPosition;
    /// Walks the child to the point without being stopped; what to wait for, none without a child.
    static inline std::function<Engine::Ref<Tech::Flow::Transient>(glm::vec3)> WalkPlayerTo;
    /// Puts the child at the point at once, facing as before.
    static inline std::function<void(glm::vec3)> WarpPlayerTo;

    static void Reset();

    static bool IsClassroomMode() { return !ClassroomMode || ClassroomMode(); }
};

} // namespace Client::Activities
