#pragma once

#include "framework/flow/Flow.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace Client {

enum class GameMode : int32_t { FreePlay = 0, LearningJourney = 1 };

/// The play period of the home edition: the mode the child plays in, how long a parent lets
/// play last, and the end-of-play flow that waits for a point where play can stop, tells the
/// child, shows the progress report and lets a parent grant more minutes or leave.
class GameManager {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static constexpr std::chrono::minutes DefaultPlayDuration{15};

    /// What the end-of-play flow needs of the screens that show it; each later part of the
    /// application fills in its own.
    struct EndOfPlayScreens {
        /// The parent's free-play minutes; 15 when none are set.
        std::function<int()> FreePlayMinutes;
        /// Conditions under which play may not stop yet (a dialogue, an activity, a screen).
        std::vector<std::function<bool()>> QuittingBlockers;
        std::function<void()> StopPlayer;
        /// The "play time is over" popup; deleted when it closes.
        std::function<Engine::Ref<Tech::Flow::Transient>()> ShowPlayTimeOverPopup;
        /// The progress report for expired play: 0 closed, 1 to the parent dashboard.
        std::function<Engine::Ref<Tech::Flow::Future<int>>()> DisplayMiniReportScreen;
        /// The parental gate with a time setter: the minutes granted, 0 when refused.
        std::function<Engine::Ref<Tech::Flow::Future<int>>()> AuthenticateAndGetTime;
        std::function<void()> RestartApplication;
    };
    static EndOfPlayScreens& Screens();

    static GameMode Mode;
    static TimePoint StartTime;
    static std::chrono::milliseconds PlayDuration;
    static TimePoint EndTime;
    static Engine::Ref<Tech::Flow::Future<int>> TimeExtensionResult;

    static bool IsRecordingPlaytime();
    static int GetTotalPlaytimeInMinutes();
    static void StartGameMode(GameMode mode,
                              std::optional<std::chrono::milliseconds> duration = std::nullopt);
    static void SetMode(GameMode mode) { Mode = mode; }
    static void ResetTimer();
    /// Back to free play of 15 minutes from now, with no timer and no end-of-play flow running.
    static void Reset();
    static void StartUpdatingTimer();
    static void StopUpdatingTimer();
    /// Play time is over: counting, signed in, and past the end.
    static bool TimerFinished();
    /// The running end-of-play flow, if any.
    static Tech::Flow::Coroutine* QuitRoutine() { return _quit.Get(); }

private:
    static void CheckTimer();
    static Tech::Flow::Routine Quit();
    static Tech::Flow::Routine WaitUntilQuittingIsPossible();
    static Tech::Flow::Routine EndPlayTimeSequence();
    static TimePoint Now();

    static inline Engine::Ref<Tech::Flow::Service> _stepper;
    static inline Engine::Ref<Tech::Flow::Coroutine> _quit;
};

} // namespace Client
