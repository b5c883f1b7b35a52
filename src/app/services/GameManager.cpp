/*
 * Times a play period and runs the flow that ends it. StartGameMode sets the end time and starts a
 * ticking service; CheckTimer compares the clock on each tick and, once time is over, starts Quit
 * as a coroutine. Quit stops the ticking, waits until play may stop and goes through the
 * end-of-play screens, where granted minutes lead back to StartGameMode. All state is static, so
 * there is one period at a time.
 */
#include "app/services/GameManager.h"

#include "app/services/Overlay.h"

#include "framework/flow/VexelMessagesProxy.h"
#include "framework/general/Log.h"
#include "services/accounts/Fernwick.h"

#include "engine/core/Clock.h"

namespace Client {

using Tech::Flow::Routine;
using Tech::Flow::Transient;
using Tech::Vexel::App::ApplicationState;
using Tech::Vexel::App::OrvaneApplication;

GameMode GameManager::Mode = GameMode::FreePlay;
GameManager::TimePoint GameManager::StartTime{};
std::chrono::milliseconds GameManager::PlayDuration = GameManager::DefaultPlayDuration;
GameManager::TimePoint GameManager::EndTime{};
Engine::Ref<Tech::Flow::Future<int>> GameManager::TimeExtensionResult;

GameManager::EndOfPlayScreens& GameManager::Screens() {
    static EndOfPlayScreens screens;
    return screens;
}

GameManager::TimePoint GameManager::Now() { return Engine::Clock::UtcNow(); }

bool GameManager::IsRecordingPlaytime() { return !Transient::IsNullOrDeleted(_stepper); }

int GameManager::GetTotalPlaytimeInMinutes() {
    // Whole minutes only, rounded down: 119 seconds count as 1.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(Now() - StartTime).count());
}

void GameManager::StartGameMode(GameMode mode, std::optional<std::chrono::milliseconds> duration) {
    Mode = mode;
    StartTime = Now();
    if (duration) {
        PlayDuration = *duration;
    } else {
        // With no duration given, the installed setting decides, and 15 minutes apply when no such
        // function is installed.
        int minutes = Screens().FreePlayMinutes ? Screens().FreePlayMinutes() : 15;
        PlayDuration = std::chrono::minutes(minutes);
    }
    EndTime = StartTime + PlayDuration;
    StartUpdatingTimer();
}

// Starts the same period afresh with its mode and length kept: after 10 of 15 minutes, 15 are left
// again.
void GameManager::ResetTimer() {
    StartTime = Now();
    EndTime = StartTime + PlayDuration;
}

void GameManager::Reset() {
    EndTime = Now();
    StartTime = EndTime;
    PlayDuration = DefaultPlayDuration;
    Mode = GameMode::FreePlay;
    TimeExtensionResult = nullptr;
    StopUpdatingTimer();
    // The end-of-play flow belongs to the play period: a restart ends it, so it never reaches
    // for a player or screens that the restart has taken away.
    if (!Transient::IsNullOrDeleted(_quit))
        _quit->Delete();
    _quit = nullptr;
}

void GameManager::StartUpdatingTimer() {
    // The old service goes first, so that two never tick side by side.
    StopUpdatingTimer();
    _stepper = Engine::New<Tech::Flow::Service>("service");
    _stepper->Tick.Add(&GameManager::CheckTimer);
    _stepper->Deleted.Add([](Transient& deleted) {
        // The comparison keeps a newer service in place should an older one report its deletion
        // late.
        if (_stepper.Get() == &deleted)
            _stepper = nullptr;
    });
}

void GameManager::StopUpdatingTimer() {
    if (!Transient::IsNullOrDeleted(_stepper))
        _stepper->Delete();
}

// Has a side effect: when time is over it makes sure a live future exists for the minutes a parent
// may grant. A live one is kept, so whoever already waits on it still gets the answer. At exactly
// EndTime play is not over yet.
bool GameManager::TimerFinished() {
    if (!IsRecordingPlaytime() || !Tech::Fernwick::Fernwick::Initialized() || !(Now() > EndTime))
        return false;
    if (!TimeExtensionResult || TimeExtensionResult->IsDeleted())
        TimeExtensionResult = Engine::New<Tech::Flow::Future<int>>();
    return true;
}

void GameManager::CheckTimer() {
    // Quit stops the timer as its first step, so once it runs no further tick starts another flow.
    // The reference is kept so that Reset can end the flow midway.
    if (TimerFinished())
        _quit = Engine::New<Tech::Flow::Coroutine>([] { return Quit(); }, std::string(), true);
}

Routine GameManager::Quit() {
    StopUpdatingTimer();
    co_yield WaitUntilQuittingIsPossible();
    if (Screens().StopPlayer)
        Screens().StopPlayer();
    co_yield EndPlayTimeSequence();
}

Routine GameManager::WaitUntilQuittingIsPossible() {
    while (OrvaneApplication::State != ApplicationState::Running)
        co_yield nullptr;
    // Blockers are waited out one after another in list order, and an empty function is skipped.
    // The loop keeps its place across yields, so the list must not change meanwhile.
    for (const auto& blocked : Screens().QuittingBlockers)
        while (blocked && blocked())
            co_yield nullptr;
}

Routine GameManager::EndPlayTimeSequence() {
    EndOfPlayScreens& screens = Screens();
    // These three screens are required, while StopPlayer and RestartApplication are optional and
    // tested where they are called.
    if (!screens.ShowPlayTimeOverPopup || !screens.DisplayMiniReportScreen ||
        !screens.AuthenticateAndGetTime) {
        Tech::General::Log::Warning("Play time is over, but no end-of-play screens are installed");
        co_return;
    }
    // The overlay goes while the report shows and comes back as it was after the flow.
    auto& overlay = Overlay::Get();
    constexpr OverlaySwitch forced{.Force = true, .KeepGameButtons = false};
    const OverlayMode remembered = overlay.Mode();
    while (true) {
        // Does nothing on the first pass; after a refused grant it brings back the overlay that
        // was hidden for the report.
        if (overlay.Mode() != remembered)
            overlay.SetMode(remembered, forced);
        co_yield screens.ShowPlayTimeOverPopup();
        overlay.SetMode(OverlayMode::Hidden, forced);
        auto report = screens.DisplayMiniReportScreen();
        co_yield report;
        // Only a value of 1 leaves through the restart. A report that ends without a value goes on
        // to the parental gate, just as 0 does.
        if (report->Available() && report->Value() == 1) {
            if (screens.RestartApplication)
                screens.RestartApplication();
            co_return;
        }
        auto grant = screens.AuthenticateAndGetTime();
        co_yield grant;
        // A gate that closes without a value counts as 0 minutes, and the loop then shows the
        // popup again.
        int minutes = grant->Available() ? grant->Value() : 0;
        // Whoever waits on the future is told of a refusal too, as 0.
        if (TimeExtensionResult && !TimeExtensionResult->IsDeleted())
            TimeExtensionResult->SetValue(minutes);
        if (minutes != 0) {
            // The granted time counts from now in the same mode: 10 minutes put EndTime 10 minutes
            // ahead and start a new ticking service, since Quit stopped the last one.
            StartGameMode(Mode, std::chrono::minutes(minutes));
            overlay.SetMode(remembered, forced);
            co_return;
        }
    }
}

} // namespace Client
