/*
 * Takes an edition from its services to its first screen, with one flow for each edition.
 * CreateApplicationRuntime makes the runtime screen and keeps it in _runtime, which
 * EnterAppSequence dereferences, so the first must have finished before the second starts. How the
 * way in ended is left in _result.
 */
#include "app/startup/EntryFlows.h"

#include "app/startup/LoadingScreens.h"
#include "app/startup/StandInRuntime.h"

#include "app/localisation/LocalisationManager.h"
#include "app/services/ParentDashboardModel.h"

#include "localisation/Strings.h"

#include "framework/flow/Flow.h"

namespace Client::App {

using Tech::Vexel::Screen;
using Tech::Vexel::ScreenManager;

namespace {

Engine::Ref<Screen> MakeRuntime(Engine::Ref<Screen> runtime) {
    // The screen must also be an IApplicationRuntime: the reference casts made after loading would
    // throw std::bad_cast on any other, so a null or unsuitable screen is replaced here.
    if (!runtime || !dynamic_cast<IApplicationRuntime*>(runtime.Get()))
        runtime = Engine::New<StandInRuntime>();
    return runtime;
}

void RemoveLoadingScreen() {
    if (auto* loading = LoadingScreens::Current())
        ScreenManager::Back(loading->AsScreen());
}

} // namespace

void GameWorldEntryFlow::Initialize() {
    // The outfits, areas, stories, dialogue and treasure hunt of the world.
    StartupHooks::Do(StartupHooks::GameWorldServices);
}

Tech::Flow::Routine GameWorldEntryFlow::CreateApplicationRuntime() {
    _runtime = MakeRuntime(StartupScreens::Get().GameWorldRuntime());
    co_yield _runtime->Loading;
    dynamic_cast<IApplicationRuntime&>(*_runtime).InstantiatePhysicals();
}

Tech::Flow::Routine GameWorldEntryFlow::EnterAppSequence() {
    ScreenManager::Underlay(*_runtime);

    if (Engine::Ref<Screen> welcome = StartupScreens::Get().WelcomeScreen()) {
        auto* choice = dynamic_cast<IWelcomeScreen*>(welcome.Get());
        if (choice) {
            co_yield welcome->Loading;
            ScreenManager::Overlay(*welcome);
            for (;;) {
                // Asked again each frame while the answer is None; a value not handled below
                // leaves the loop and goes on into the world.
                PremiumWorldFlow next = choice->NextPremiumFlow();
                if (next == PremiumWorldFlow::None) {
                    co_yield nullptr;
                    continue;
                }
                if (next == PremiumWorldFlow::Logout) {
                    // 2 | 4 gives 6, so HasFlag is true for Restart and for Logout alike.
                    _result = EntryFlowResult::Restart | EntryFlowResult::Logout;
                    co_return;
                }
                if (next == PremiumWorldFlow::Restart) {
                    _result = _result | EntryFlowResult::Restart;
                    co_return;
                }
                break;
            }
            ScreenManager::Back(*welcome);
            ParentDashboardModel::Instance().ExitDashboard();
        }
    }

    LoadingScreens::Show(LoadingScreens::Current(), Strings::LoadingScreen::GettingWorldReady(),
                         std::nullopt);

    if (Engine::Ref<Screen> intro = StartupScreens::Get().IntroSequence()) {
        if (auto* sequence = dynamic_cast<IIntroSequence*>(intro.Get())) {
            co_yield intro->Loading;
            co_yield sequence->Setup();
            // The loading screen covers the intro's loading and Setup, and goes only when the
            // intro is ready to take its place.
            RemoveLoadingScreen();
            ScreenManager::Overlay(*intro);
            co_yield sequence->Run();
        }
    }
    // Needed when no intro ran; does nothing when no loading screen is left.
    RemoveLoadingScreen();
    co_yield StartupHooks::Run(std::string(StartupHooks::StartFreePlay));
}

void ClassroomEntryFlow::Initialize() { StartupHooks::Do(StartupHooks::ClassroomServices); }

Tech::Flow::Routine ClassroomEntryFlow::CreateApplicationRuntime() {
    _runtime = MakeRuntime(StartupScreens::Get().ClassroomRuntime());
    co_yield _runtime->Loading;
    dynamic_cast<IApplicationRuntime&>(*_runtime).InstantiatePhysicals();
}

// Nothing is waited for here; the co_return is what makes this body a coroutine.
Tech::Flow::Routine ClassroomEntryFlow::EnterAppSequence() {
    RemoveLoadingScreen();
    ScreenManager::Overlay(*_runtime);
    _result = EntryFlowResult::Success;
    co_return;
}

} // namespace Client::App
