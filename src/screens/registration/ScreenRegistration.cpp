#include "screens/registration/ScreenRegistration.h"

#include "screens/loading/LoadingScreen.h"
#include "screens/setupflow/SetupFlow.h"

#include "app/startup/StartupHooks.h"

namespace Client::Screens {

void RegisterScreens() {
    using Client::App::StartupHooks;
    StartupHooks::SetupFlow = [](Client::Product product, std::function<void()> readyToDownload) {
        auto flow = Engine::New<SetupFlow::SetupFlow>(product);
        flow->OnReadyToDownloadAssetBundles = std::move(readyToDownload);
        return Engine::Ref<Tech::Vexel::Screen>(flow);
    };
    StartupHooks::LoadingScreen = [] {
        return Engine::Ref<Tech::Vexel::Screen>(Engine::New<LoadingScreen::LoadingScreen>());
    };
}

} // namespace Client::Screens
