/*
 * Carries the user through set-up in one routine: it overlays the loading screen, opens the set-up
 * flow and waits for that flow to end. The flow receives a callback that starts the bundle
 * download, so the flow decides when downloading begins.
 */
#include "app/startup/UserSetUpApplicationSequence.h"

#include "app/startup/GuestSetupFlow.h"
#include "app/startup/LoadingScreens.h"
#include "app/startup/StartupHooks.h"

#include "app/config/WrenfoldApp.h"
#include "app/localisation/LocalisationManager.h"

#include "localisation/Strings.h"

#include "framework/scene/Screen.h"

namespace Client::App {

using Config::WrenfoldApp;
using Localisation::LocalisationManager;
using Tech::Vexel::ScreenManager;

Tech::Flow::Routine UserSetUpApplicationSequence::Perform() {
    ++Runs;
    StartupHooks::Do(StartupHooks::UseDashboardLoadingIcon);
    auto loadingFuture = LoadingScreens::Overlay();
    co_yield loadingFuture;
    LoadingScreens::Show(LoadingScreens::Of(loadingFuture), std::nullopt, std::string());

    auto download = _downloadSequence;
    // The lambda captures the download rather than `this`, so calling it never touches the
    // sequence object.
    auto ready = [download] { download->StartDownload(); };
    Engine::Ref<Tech::Vexel::Screen> flow =
        StartupScreens::Get().SetupFlow(WrenfoldApp::BuildManifest->Product, ready);
    if (!flow)
        flow = Engine::New<GuestSetupFlow>(WrenfoldApp::BuildManifest->Product, ready);

    LoadingScreens::Show(LoadingScreens::Of(loadingFuture), std::nullopt,
                         Strings::LoadingScreen::LoadingUserData());
    // A text already on screen would keep its old language, so each change looks the string up
    // again. The handler goes once the flow ends, or it would overwrite later loading texts.
    auto languageHandler = LocalisationManager::LanguageChangedAndLoaded().Add([loadingFuture] {
        LoadingScreens::Show(LoadingScreens::Of(loadingFuture), std::nullopt,
                             Strings::LoadingScreen::LoadingUserData());
    });
    ScreenManager::Overlay(*flow);
    co_yield flow;
    LocalisationManager::LanguageChangedAndLoaded().Remove(languageHandler);
}

} // namespace Client::App
