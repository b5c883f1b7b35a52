#include "screens/overlay/OverlayRegistration.h"

#include "screens/menus/InGameMenu.h"
#include "screens/menus/MainMenuScreen.h"
#include "screens/overlay/CommonUI.h"
#include "screens/overlay/EffortMeter.h"
#include "screens/overlay/PlayTimeScreens.h"
#include "screens/parents/MiniReportScreen.h"

#include "activities/ActivitySequence.h"
#include "rewards/EffortTracker.h"

#include "framework/scene/Screen.h"

#include "engine/render/Sprite.h"

namespace Client::Screens::Common {

void InstallOverlay() {
    auto& menus = CommonUI::Menus();
    menus.MainMenu = [] { return Menus::MainMenuScreen::Open(); };
    menus.InGameMenu = [] { return Engine::Ref<Tech::Vexel::Screen>(Menus::InGameMenu::Open()); };
    Menus::InGameMenu::ShowCommonUI = [](bool hidden) {
        CommonUI::SetVisible(hidden ? CommonUI::DisplayMode::Hidden : CommonUI::DisplayMode::InGame, true,
                             false, false);
    };
    Menus::MainMenuScreen::MiniReport = [](std::function<void(bool toParents)> answered) {
        auto report = Parents::MiniReportScreen::Create(false);
        Engine::Weak<Parents::MiniReportScreen> weak(report.Get());
        report->Deleted.Add([weak, answered](Tech::Flow::Transient&) {
            auto* closed = weak.Get();
            if (answered)
                answered(closed &&
                         closed->Result() == Parents::MiniReportScreen::ResultKind::ToParentDashboard);
        });
        Tech::Vexel::ScreenManager::Overlay(*report);
        return Engine::Ref<Tech::Vexel::Screen>(report);
    };
    InstallPlayTimeScreens();
    Rewards::EffortTracker::CreateEffortMeter = [](Activities::ActivitySequence& run,
                                                   Rewards::EffortTracker& tracker) {
        return Engine::Ref<Tech::Vexel::Physical>(Engine::New<EffortMeter>(run, tracker));
    };
}

} // namespace Client::Screens::Common
