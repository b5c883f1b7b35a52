/*
 * Supplies the game manager with the functions it needs when play time runs out. They read the
 * allowed minutes, tell whether something blocks quitting, stop the player and open the popup, the
 * report, the grown-ups' question or the dashboard. The report's answer comes back through a
 * future that is filled when the report is deleted.
 */
#include "screens/overlay/PlayTimeScreens.h"

#include "screens/overlay/CommonUI.h"
#include "screens/parents/MiniReportScreen.h"
#include "screens/parents/ParentAuthenticationScreen.h"
#include "screens/parents/ParentDashboardScreen.h"
#include "screens/parents/SessionReport.h"
#include "screens/popups/GenericPopup.h"

#include "localisation/Strings.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "app/services/GameManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"
#include "world/stories/DialogueManager.h"

#include "framework/scene/Screen.h"

namespace Client::Screens::Common {

using Tech::Vexel::ScreenManager;

void InstallPlayTimeScreens() {
    Parents::SessionReport::Install();
    auto& screens = GameManager::Screens();
    screens.FreePlayMinutes = [] { return Parents::PlayTimeSetting::Minutes(); };
    // A list of separate conditions, each true while its own reason to hold back applies: a
    // dialogue, a current activity, or more than one screen on the stack. The first two test that
    // their manager exists before using it.
    screens.QuittingBlockers = {
        [] {
            return Dialogue::DialogueManager::Instance() &&
                   Dialogue::DialogueManager::Instance()->DialogueInProgress();
        },
        [] {
            return Activities::ActivityManager::IsInitialised() &&
                   Activities::ActivityManager::Instance().Current.Get() != nullptr;
        },
        // Play stops in the world itself, not over the map, the sticker book or a menu.
        [] { return ScreenManager::Count() > 1; },
    };
    // With no current player, or a player without a controller, there is nothing to stop.
    screens.StopPlayer = [] {
        if (auto* player = Client::Physicals::Player::Current())
            if (auto* controller = player->GetPlayerController())
                controller->StopMoving();
    };
    screens.ShowPlayTimeOverPopup = [] {
        return Engine::Ref<Tech::Flow::Transient>(
            Popups::GenericPopup::Show("", Client::Strings::HomePlay::PlayTimeOver(), std::nullopt, true));
    };
    // The future yields 1 when the grown-up chose the parents' dashboard and 0 otherwise,
    // including when the report can no longer be reached.
    screens.DisplayMiniReportScreen = [] {
        auto future = Engine::New<Tech::Flow::Future<int>>();
        auto report = Parents::MiniReportScreen::Create(true);
        // Both handles are weak so that the handler keeps neither object alive; the returned
        // reference is what holds the future.
        Engine::Weak<Tech::Flow::Future<int>> weak(future.Get());
        Engine::Weak<Parents::MiniReportScreen> weakReport(report.Get());
        report->Deleted.Add([weak, weakReport](Tech::Flow::Transient&) {
            auto* f = weak.Get();
            // If the waiting side has dropped or deleted the future, nobody needs the answer.
            if (!f || f->IsDeleted())
                return;
            auto* r = weakReport.Get();
            f->SetValue(r && r->Result() == Parents::MiniReportScreen::ResultKind::ToParentDashboard ? 1 : 0);
        });
        // Shown only after the handler is attached, so that closing the report always reaches it.
        ScreenManager::Overlay(*report);
        return future;
    };
    screens.AuthenticateAndGetTime = [] {
        return Parents::ParentAuthenticationScreen::AuthenticateAndGetTime();
    };
    // The grown-up chose the parents' area: it opens over the stopped world.
    screens.RestartApplication = [] { Parents::ParentDashboardScreen::Open(); };
}

} // namespace Client::Screens::Common
