/*
 * Takes the application from loading to running as one routine: branding and the loading overlay
 * first, then the curriculum, then the product's own entry flow. The product's factory supplies
 * both the curriculum settings and the flow, and the flow's result decides between running and
 * restarting.
 */
#include "app/startup/EnterApplicationSequence.h"

#include "app/startup/DebugMenuController.h"
#include "app/startup/EntryFlows.h"
#include "app/startup/LiveCurriculum.h"
#include "app/startup/LoadingScreens.h"
#include "app/startup/ProductConfiguration.h"
#include "app/startup/RestartApplication.h"

#include "app/branding/BrandingInitializer.h"
#include "app/config/WrenfoldApp.h"

#include "localisation/Strings.h"

#include "teacher/curriculum/CollectionManager.h"

#include "framework/flow/VexelMessagesProxy.h"

namespace Client::App {

using Config::WrenfoldApp;
using Tech::Vexel::App::ApplicationState;
using Tech::Vexel::App::OrvaneApplication;

Tech::Flow::Routine EnterApplicationSequence::Perform() {
    ++Runs;
    StartupHooks::Do(StartupHooks::UseDashboardLoadingIcon);
    OrvaneApplication::State = ApplicationState::Loading;
    co_yield Branding::BrandingInitializer::Initialise("", nullptr);
    auto loadingFuture = LoadingScreens::Overlay();
    co_yield loadingFuture;
    // The overlay is taken from the future only after the wait on it above.
    LoadingScreens::Show(LoadingScreens::Of(loadingFuture), Strings::LoadingScreen::GettingThingsReady(),
                         std::string());

    // Product is dereferenced unchecked, so it must be set before this sequence runs.
    auto& factory = WrenfoldApp::Product->Factory();
    // Owned by the routine, so the flow outlives each wait below until its result is read.
    std::unique_ptr<IProductEntryFlow> entryFlow = factory.CreateEntryFlow();
    LoadingScreens::Show(LoadingScreens::Of(loadingFuture), std::nullopt,
                         Strings::LoadingScreen::LoadingCurriculum());

    Client::Teacher::Collection collections{};
    std::optional<std::vector<std::string>> additional;
    factory.CreateCurriculumLoadSettings(collections, additional);
    // Unloading comes first, so a repeated run does not begin its load with the earlier
    // collections still held.
    Client::Teacher::CollectionManager::Unload();
    co_yield CurriculumData::LiveCurriculum::LoadForThisStart(collections, additional,
                                                              LiveCurriculumWaitSeconds);

    entryFlow->Initialize();
    co_yield entryFlow->CreateApplicationRuntime();
    StartupHooks::Do(StartupHooks::UseGameLoadingIcon);
    OrvaneApplication::State = ApplicationState::Entering;
    bool debugMenu = DebugMenuController::ShownByThisBuild();
    // The switch is set before the hook runs, so a step registered there already reads the new
    // value.
    DebugMenuController::SetEnabled(debugMenu);
    StartupHooks::Do(debugMenu ? StartupHooks::DebugMenuEnabled : StartupHooks::DebugMenuDisabled);
    co_yield entryFlow->EnterAppSequence();

    EntryFlowResult result = entryFlow->Result();
    // Restart alone passes false to the restart, and Restart with Logout passes true. Logout
    // without Restart is not acted on here and ends in Running.
    if (HasFlag(result, EntryFlowResult::Restart)) {
        auto restart = Engine::New<RestartApplication>();
        restart->Perform(HasFlag(result, EntryFlowResult::Logout));
    } else {
        OrvaneApplication::State = ApplicationState::Running;
    }
}

} // namespace Client::App
