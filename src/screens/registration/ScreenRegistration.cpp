#include "screens/registration/ScreenRegistration.h"

#include "screens/intro/IntroSequence.h"
#include "screens/loading/LoadingScreen.h"
#include "screens/runtime/ClassroomRuntime.h"
#include "screens/runtime/GameWorldRuntime.h"
#include "screens/setupflow/SetupFlow.h"
#include "screens/welcome/WelcomeScreen.h"

#include "app/startup/StartupHooks.h"

namespace Client::Screens {

void RegisterScreens() {
    using Client::App::StartupHooks;
    using Tech::Vexel::Screen;
    StartupHooks::SetupFlow = [](Client::Product product, std::function<void()> readyToDownload) {
        auto flow = Engine::New<SetupFlow::SetupFlow>(product);
        flow->OnReadyToDownloadAssetBundles = std::move(readyToDownload);
        return Engine::Ref<Screen>(flow);
    };
    StartupHooks::LoadingScreen = [] {
        return Engine::Ref<Screen>(Engine::New<LoadingScreen::LoadingScreen>());
    };
    StartupHooks::GameWorldRuntime = [] {
        return Engine::Ref<Screen>(Engine::New<Runtime::GameWorldRuntime>());
    };
    StartupHooks::ClassroomRuntime = [] {
        return Engine::Ref<Screen>(Engine::New<Runtime::ClassroomRuntime>());
    };
    StartupHooks::WelcomeScreen = [] { return Engine::Ref<Screen>(Engine::New<Welcome::WelcomeScreen>()); };
    StartupHooks::IntroSequence = [] { return Engine::Ref<Screen>(Engine::New<Intro::IntroSequence>()); };
}

} // namespace Client::Screens
