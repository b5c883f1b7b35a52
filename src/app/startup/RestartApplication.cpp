/*
 * Runs a restart as one coroutine: it raises the loading screen, ends the activity, deletes scopes
 * and the runtime, signs out if that applies, and then runs the user set-up and entry sequences
 * again. Perform guards against overlap through _restartCoroutine, which is held until the
 * coroutine is deleted. The loading screen is spared by the scope teardown, so it can carry the
 * captions from one stage to the next.
 */
#include "app/startup/RestartApplication.h"

#include "app/startup/AssetBundleDownloadSequence.h"
#include "app/startup/EnterApplicationSequence.h"
#include "app/startup/LoadingScreens.h"
#include "app/startup/StartupHooks.h"
#include "app/startup/UserSetUpApplicationSequence.h"

#include "app/localisation/LocalisationManager.h"
#include "app/services/GameManager.h"
#include "app/services/GlobalScope.h"

#include "audio/FMODListener.h"

#include "localisation/Strings.h"

#include "services/accounts/Fernwick.h"
#include "services/auth/VexelClientAuthenticationStore.h"

#include "framework/flow/VexelMessagesProxy.h"
#include "framework/general/Assert.h"
#include "framework/scene/Scope.h"
#include "framework/scene/Screen.h"

namespace Client::App {

using Localisation::LocalisationManager;
using Tech::Vexel::ScreenManager;
using Tech::Vexel::App::ApplicationState;
using Tech::Vexel::App::OrvaneApplication;

Engine::Ref<Tech::Flow::Coroutine> RestartApplication::Perform(bool logout) {
    Tech::General::Assert::True(Tech::Flow::Transient::IsNullOrDeleted(_restartCoroutine.Get()),
                                "Tried restarting the app twice");
    // The lambdas hold this reference, so the object outlives a caller that drops its own while
    // the restart runs.
    Engine::Ref<RestartApplication> self(this);
    _restartCoroutine = Engine::New<Tech::Flow::Coroutine>([self, logout] { return self->Restart(logout); },
                                                           "RestartApplication", true);
    // Clearing the field lets the next Perform pass its assertion, and it breaks the cycle of
    // object, coroutine and lambda that would otherwise keep them alive.
    _restartCoroutine->Deleted.Add([self](Tech::Flow::Transient&) { self->_restartCoroutine = nullptr; });
    return _restartCoroutine;
}

Tech::Flow::Routine RestartApplication::Restart(bool logout) {
    OrvaneApplication::State = ApplicationState::Loading;
    // The play period ends with the run: its end-of-play flow never reaches into the new one.
    GameManager::Reset();
    StartupHooks::Do(StartupHooks::RunEnded);
    auto loadingFuture = LoadingScreens::Overlay();
    co_yield loadingFuture;
    // The texts are loaded before the first caption is taken from Strings.
    co_yield LocalisationManager::VexelLoad();
    LoadingScreens::Show(LoadingScreens::Of(loadingFuture), Strings::LoadingScreen::Restarting(),
                         std::nullopt);
    if (auto* loading = LoadingScreens::Of(loadingFuture))
        ScreenManager::BringToFront(loading->AsScreen());

    // The running activity (and the classroom's player) end first.
    co_yield StartupHooks::Run(std::string(StartupHooks::QuitActivity));

    // Decided before the teardown. Offline, a logout request gives false here: the sign-out and
    // the clearing of tokens are skipped, though the runtime's Destroy still receives logout as
    // true.
    bool signOut = logout && Tech::Fernwick::Fernwick::Initialized() &&
                   Tech::Fernwick::Fernwick::BaseService() &&
                   !Tech::Fernwick::Fernwick::BaseService()->IsOffline;
    StartupHooks::Do(StartupHooks::HideArea);

    ILoadingScreen* loading = LoadingScreens::Of(loadingFuture);
    if (loading)
        ScreenManager::SendToBack(loading->AsScreen());
    // A copy, since deleting a scope may change the active list during the loop.
    std::vector<Tech::Vexel::Scope*> scopes(Tech::Vexel::Scope::ActiveScopes().begin(),
                                            Tech::Vexel::Scope::ActiveScopes().end());
    for (auto* scope : scopes) {
        if (!scope || scope->IsDeleted() || (loading && scope == &loading->AsScreen()))
            continue;
        // The application set-up makes these two for the whole run and the restart does not make
        // them again, so they have to survive the loop.
        if (scope == Client::GlobalScope::Instance() || scope == Tech::FMOD::FMODIndependentScope::Instance())
            continue;
        if (dynamic_cast<IApplicationRuntime*>(scope))
            continue; // the runtime tears itself down below
        scope->Delete();
    }
    if (loading)
        ScreenManager::BringToFront(loading->AsScreen());

    // Waited for, so the runtime has finished its own teardown before the screens are removed and
    // before a sign-out starts.
    if (auto* runtimeScreen = ScreenManager::GetScreenImplementing(typeid(IApplicationRuntime)))
        if (auto* runtime = dynamic_cast<IApplicationRuntime*>(runtimeScreen))
            co_yield runtime->Destroy(logout);
    ScreenManager::RemoveAll(loading ? &loading->AsScreen() : nullptr);

    if (signOut) {
        LoadingScreens::Show(LoadingScreens::Of(loadingFuture), Strings::LoadingScreen::LoggingOut(),
                             std::nullopt);
        // Signs out at the service and clears the tokens on this device, reachable or not.
        co_yield Tech::Fernwick::Fernwick::SignOut();
        ::Assets::Code::Client::Authentication::VexelClientAuthenticationStore().Clear();
    }
    LoadingScreens::Show(LoadingScreens::Of(loadingFuture), Strings::LoadingScreen::GettingThingsReady(),
                         std::nullopt);

    auto download = Engine::New<AssetBundleDownloadSequence>();
    auto userSetUp = Engine::New<UserSetUpApplicationSequence>(download);
    // The user set-up has to finish before entry begins, and each sequence is deleted only after
    // its routine has ended.
    co_yield userSetUp->Perform();
    userSetUp->Delete();
    auto enter = Engine::New<EnterApplicationSequence>();
    co_yield enter->Perform();
    enter->Delete();
}

} // namespace Client::App
