/*
 * Connects the overlay, the menus and the activity code to the screens they open, without those
 * callers creating the screens themselves. Installing stores two menu openers in CommonUI and
 * hands over a report factory and a meter factory. The screens are built later, when a stored
 * function or factory is called.
 */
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

namespace {

/// The session's report when the grown-up leaves from the main menu.
class MiniReport : public Menus::SessionReport {
public:
    Engine::Ref<Tech::Vexel::Screen> Show(std::function<void(bool toParents)> answered) override {
        auto report = Parents::MiniReportScreen::Create(false);
        // The handler lives in the report's own Deleted event, so it takes a weak handle and does
        // not make the report own itself.
        Engine::Weak<Parents::MiniReportScreen> weak(report.Get());
        report->Deleted.Add([weak, answered](Tech::Flow::Transient&) {
            auto* closed = weak.Get();
            // The caller is answered even if the report can no longer be reached; that counts as
            // not going to the parents' area.
            if (answered)
                answered(closed &&
                         closed->Result() == Parents::MiniReportScreen::ResultKind::ToParentDashboard);
        });
        // The Deleted handler is in place before the report goes on screen, so no closing can be
        // missed.
        Tech::Vexel::ScreenManager::Overlay(*report);
        return Engine::Ref<Tech::Vexel::Screen>(report);
    }
};

class Meters : public Rewards::EffortMeters {
public:
    Engine::Ref<Tech::Vexel::Physical> Create(Activities::ActivitySequence& run,
                                              Rewards::EffortTracker& tracker) override {
        // The run serves as the meter's scope.
        return Engine::Ref<Tech::Vexel::Physical>(Engine::New<EffortMeter>(run, tracker));
    }
};

} // namespace

void InstallOverlay() {
    auto& menus = CommonUI::Menus();
    menus.MainMenu = [] { return Menus::MainMenuScreen::Open(); };
    menus.InGameMenu = [] { return Engine::Ref<Tech::Vexel::Screen>(Menus::InGameMenu::Open()); };
    Menus::SessionReport::Install(std::make_shared<MiniReport>());
    InstallPlayTimeScreens();
    Rewards::EffortMeters::Install(std::make_shared<Meters>());
}

} // namespace Client::Screens::Common
