/*
 * Runs the sign-in step of the setup flow: it either asks the user to log in or play offline, or
 * signs in without asking. The choice is made once in the constructor and steers PostInstantiate,
 * Prepare and Shown. Login and the guest path both start the account service first and finish by
 * raising the continue event. Failures in Login go to HandleError, which brings the question back
 * or shows a popup and calls Login again. The busy flag keeps button clicks from starting a second
 * attempt while one runs.
 */
#include "screens/setupflow/AuthPromptPanel.h"

#include "app/config/WrenfoldApp.h"
#include "app/localisation/LocalisationManager.h"
#include "engine/core/Clock.h"
#include "framework/flow/Timer.h"
#include "screens/setupflow/SetupFlowDebug.h"
#include "services/accounts/ClassroomService.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include "services/accounts/TaskExtensions.h"
#include "services/accounts/UserRegion.h"
#include "services/auth/VexelClientAuthenticationStore.h"
#include "services/client/SecuredHttpClient.h"
#include "services/models/ClassroomModels.h"

#include "assets/Screens.h"

#include "app/widgets/TeacherDashboardText.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

namespace Client::Screens::SetupFlow {

using Client::Localisation::LocalisationManager;
using Tech::Fernwick::Fernwick;

AuthPromptPanelContent::AuthPromptPanelContent(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {
    // The event is static and outlives this object, so the handler is removed on deletion;
    // otherwise a later language change would call into a dead panel.
    LocalisationManager::LanguageChangedAndLoaded().Add(this, [this] { RelocaliseContent(); });
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        YesClicked.Clear();
        NoClicked.Clear();
        LocalisationManager::LanguageChangedAndLoaded().RemoveAll(this);
    });
}

std::optional<Tech::Vexel::Assets::AssetKey> AuthPromptPanelContent::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::SetupFlow::AuthPrompt);
}

void AuthPromptPanelContent::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    _layout->NoButton->OnClick.Add(this, [this] { NoClicked.Raise(); });
    _layout->YesButton->OnClick.Add(this, [this] { YesClicked.Raise(); });
    RelocaliseContent();
}

void AuthPromptPanelContent::ShowPrompt(bool show) { _layout->PromptContentSceneNode->SetActive(show); }

void AuthPromptPanelContent::SetErrorMessage(const std::string& message) {
    _layout->ErrorText->SetText(message);
}

void AuthPromptPanelContent::SetInteractible(bool interactable) {
    _layout->YesButton->SetInteractable(interactable);
    _layout->NoButton->SetInteractable(interactable);
}

void AuthPromptPanelContent::RelocaliseContent() {
    // The language handler is registered in the constructor, so it can fire before PostInstantiate
    // has made the layout.
    if (!_layout)
        return;
    _layout->YesText->SetText(LocalisationManager::GetLocalisation("SetupFlow/Auth/OnlineLoginText"));
    _layout->NoText->SetText(LocalisationManager::GetLocalisation("SetupFlow/Auth/OfflineLoginText"));
}

AuthPromptPanel::AuthPromptPanel(Tech::Vexel::Scope& scope, std::shared_ptr<const SetupFlowSettings> settings,
                                 Client::Product product)
    : CloneableWrapper(scope, std::move(settings)), _product(product),
      _content(Engine::New<AuthPromptPanelContent>(scope)) {
    _connectionIndicator = SignInScreens::Get().CreateConnectionIndicator();
    Deleted.Add(this, [this](Tech::Flow::Transient&) { Cleanup(); });
    _autoLogin = ShouldAutoLogin();
}

void AuthPromptPanel::ShowConnectionState(int state) {
    // The badge is null when no screens supply one, and may already be deleted; both cases are
    // ignored.
    if (_connectionIndicator && !_connectionIndicator->IsDeleted())
        SignInScreens::Get().ShowConnection(*_connectionIndicator, state);
}

void AuthPromptPanel::Cleanup() {
    // The badge stays a little after the flow has closed, so the last state can be read.
    if (!_connectionIndicator || _connectionIndicator->IsDeleted())
        return;
    auto timer = Engine::New<Tech::Flow::Timer>(IndicatorLingerMs, false, "timer");
    // The callback captures the badge itself and not the panel, because it runs after the panel
    // has been deleted.
    Engine::Ref<Tech::Flow::Transient> indicator = _connectionIndicator;
    // A strong reference here would make the timer own a callback that owns the timer, and neither
    // would be released.
    Engine::Weak<Tech::Flow::Timer> weakTimer(timer.Get());
    timer->Elapsed.Add([indicator, weakTimer] {
        if (!indicator->IsDeleted())
            indicator->Delete();
        if (auto* t = weakTimer.Get(); t && !t->IsDeleted())
            t->Delete();
    });
}

bool AuthPromptPanel::AlwaysHidePrompt() {
    if (SetupFlowDebug::ForceHiddenAuthPromptLogin())
        return true;
    const auto platform = Fernwick::Manifest().Platform;
    return platform == Client::BuildPlatform::Windows || platform == Client::BuildPlatform::Windows64;
}

// Without a service or a loaded account there is nothing to judge, so the answer is false and
// sign-in may go on.
bool AuthPromptPanel::UserIsNotAllowedToBeHere() {
    auto* classroom = Fernwick::ClassroomService();
    if (classroom == nullptr || !classroom->Account || !classroom->Account->has_value())
        return false;
    return (*classroom->Account)->FeatureLevel ==
           Orvane::Wrenfold::Shared::ClassroomFeatureLevel::WrongAccount;
}

bool AuthPromptPanel::ShouldAutoLogin() {
    // Without a refresh token, and without an access token that still holds, a silent sign-in
    // cannot succeed: the question is asked at once, and a guest start sends nothing.
    ::Assets::Code::Client::Authentication::VexelClientAuthenticationStore store;
    // The comparison is strict: at 12:00 a token that expires at 12:05 does not count, while one
    // that expires at 12:06 does. The margin leaves time for the sign-in to finish before the
    // token lapses.
    const bool accessHolds = !store.AccessToken().empty() &&
                             store.AccessTokenExpiry() > Engine::Clock::UtcNow() + std::chrono::minutes(5);
    return accessHolds || AlwaysHidePrompt();
}

// Before the service is initialised it cannot be asked, so the panel is made. Afterwards it is
// left out only when an HTTP client exists and needs no authentication.
bool AuthPromptPanel::ShouldInstantiate() {
    if (!Fernwick::Initialized())
        return true;
    auto* service = Fernwick::BaseService();
    return !service || !service->HttpClient() || service->HttpClient()->RequiresAuth();
}

void AuthPromptPanel::PostInstantiate() {
    SetupFlowPanel::PostInstantiate();
    SetMaskEnabled(false);
    _content->Instantiate();
    _content->SetParentAndReset(_layout->Content->Owner());
    _content->YesClicked.Add(this, [this] { OnYesClicked(); });
    _content->NoClicked.Add(this, [this] { OnNoClicked(); });
    SetHeader(GetHeaderLocalisation());
    // The base versions are named explicitly because this class overrides both setters with empty
    // bodies; an unqualified call would leave the buttons as they are.
    SetupFlowPanel::SetContinueActive(false);
    SetupFlowPanel::SetBackActive(false);
    // False leaves the flow screen's visibility alone at this stage; for an automatic login,
    // Prepare asks for it to be hidden.
    if (_autoLogin)
        DisplayConnecting(false);
    else
        ShowPrompt(false);
}

void AuthPromptPanel::OnYesClicked() {
    if (!_busy)
        NewCoroutine(&AuthPromptPanel::AttemptToLogin, this);
}

void AuthPromptPanel::OnNoClicked() {
    if (!_busy)
        NewCoroutine(&AuthPromptPanel::InternalNoClicked, this);
}

// The first mapping entry for the region the user set wins. Without settings, a region or a match,
// the default header is used.
std::string AuthPromptPanel::GetHeaderLocalisation() const {
    const auto region = Tech::Fernwick::UserRegion::RegionSetByUser();
    if (_settings && region)
        for (const auto& entry : _settings->AuthPromptLocalisationMapping)
            if (entry.CountryCode == *region)
                return LocalisationManager::GetLocalisation(entry.LocalisationKey);
    return LocalisationManager::GetLocalisation("SetupFlow/Auth/DefaultHeader");
}

Tech::Flow::Routine AuthPromptPanel::Prepare() {
    co_yield SetupFlowPanel::Prepare();
    SetHeader(GetHeaderLocalisation());
    if (_autoLogin)
        InvokeRequestShowSetupFlowScreen(false);
}

Tech::Flow::Routine AuthPromptPanel::Shown() {
    co_yield SetupFlowPanel::Shown();
    // Where the question can be shown, this passes true, so a failed token refresh returns to it.
    // Where it is always hidden, this passes false and Login carries on to Connect.
    if (_autoLogin)
        co_yield Login(!AlwaysHidePrompt());
}

void AuthPromptPanel::DisplayConnecting(bool shouldModifyScreenVisibility) {
    if (shouldModifyScreenVisibility)
        InvokeRequestShowSetupFlowScreen(false);
    _content->ShowPrompt(false);
    if (auto* header = _layout->Header.Get())
        header->Owner().SetActive(false);
    ShowConnectionState(1);
}

void AuthPromptPanel::ShowPrompt(bool shouldModifyScreenVisibility) {
    if (shouldModifyScreenVisibility)
        InvokeRequestShowSetupFlowScreen(true);
    if (auto* header = _layout->Header.Get())
        header->Owner().SetActive(true);
    _content->ShowPrompt(true);
}

// Does nothing once the service is initialised, so every sign-in attempt and the guest path can
// call it first.
Tech::Flow::Routine AuthPromptPanel::StartService() {
    if (Fernwick::Initialized())
        co_return;
    co_yield Tech::Fernwick::TaskExtensions::AsTransient(Fernwick::Initialise(
        _product == Client::Product::WrenfoldWorld ? Tech::Fernwick::Endpoint::OrvaneWorld
                                                   : Tech::Fernwick::Endpoint::OrvaneClassroom));
}

Tech::Flow::Routine AuthPromptPanel::AttemptToLogin() {
    // Signing in is for grown-ups: the gate first, where the product has one.
    auto answer = std::make_shared<std::optional<bool>>();
    if (auto gate = SignInScreens::Get().ParentalGate([answer](bool passed) { *answer = passed; })) {
        co_yield gate;
        // A gate that ends without calling back leaves the answer empty, which counts as a
        // refusal.
        if (!answer->value_or(false)) {
            SetInteractable(true);
            co_return;
        }
    }
    co_yield Login(false);
}

Tech::Flow::Routine AuthPromptPanel::InternalNoClicked() {
    // The flag is not cleared on this path: the flow moves on at the end, and further clicks stay
    // ignored until then.
    _busy = true;
    SetInteractable(false);
    _content->SetInteractible(false);
    co_yield StartService();
    co_yield Fernwick::ContinueOffline();
    InvokeContinueEvent();
}

// Goes through service, connection test, token refresh, connect and account check in that order.
// Each failure hands over to HandleError and returns, so the continue event is reached only when
// all of them pass.
Tech::Flow::Routine AuthPromptPanel::Login(bool breakOnNoRefreshToken) {
    _busy = true;
    DisplayConnecting(true);
    SetInteractable(false);
    _content->SetInteractible(false);
    co_yield StartService();
    auto* service = Fernwick::BaseService();
    auto client = service ? service->HttpClient() : nullptr;
    if (!client) {
        co_yield HandleError(LocalisationManager::GetLocalisation("Connection/Error/NoInternet"),
                             breakOnNoRefreshToken);
        co_return;
    }
    auto tested = Tech::Fernwick::TaskExtensions::AsFuture(client->TestConnection());
    co_yield tested;
    std::optional<Tech::Fernwick::AuthenticationError> error = tested->Value();
    // With cheats allowed and the debug switch on, this replaces the real test result with an
    // internet error after a pause, which lets the failure path be tried while online.
    if (Client::Config::WrenfoldApp::Configuration &&
        Client::Config::WrenfoldApp::Configuration->AllowCheats() &&
        SetupFlowDebug::ForceInternetConnectivityFail()) {
        co_yield 2000;
        error = Tech::Fernwick::AuthenticationError::GetInternetError();
    }
    if (error) {
        ShowConnectionState(3);
        // The error code completes the localisation key: a code of "Timeout" would look up
        // "Connection/Error/Timeout".
        co_yield HandleError(LocalisationManager::GetLocalisation("Connection/Error/" + error->ErrorCode),
                             breakOnNoRefreshToken);
        co_return;
    }
    ShowConnectionState(2);
    if (client->RequiresAuth()) {
        auto refreshed = Tech::Fernwick::TaskExtensions::AsFuture(client->RefreshToken());
        co_yield refreshed;
        // The empty message brings the question back with no error text, since a silent attempt
        // that fails is not something the user did. With false, the refresh result is ignored here
        // and Connect decides.
        if (breakOnNoRefreshToken && !refreshed->Value()) {
            co_yield HandleError("", breakOnNoRefreshToken);
            co_return;
        }
    }
    // The callback shares ownership of the string. It stays empty unless Connect reports a
    // message, so empty means success.
    auto keep = std::make_shared<std::string>();
    co_yield Fernwick::Connect(false, [keep](const std::string& message) { *keep = message; });
    if (!keep->empty()) {
        co_yield HandleError(*keep, breakOnNoRefreshToken);
        co_return;
    }
    if (UserIsNotAllowedToBeHere()) {
        const std::string message =
            LocalisationManager::GetLocalisation(Fernwick::Product() == Client::Product::WrenfoldWorld
                                                     ? "Restriction/World/Error/MustBeStudent"
                                                     : "Restriction/TeacherPlatform/Error/MustBeTeacher");
        // The session is ended before the error is shown, so the rejected account is not left
        // signed in while the user reads the message.
        co_yield Tech::Fernwick::TaskExtensions::AsFuture(client->EndSession());
        co_yield HandleError(message, breakOnNoRefreshToken);
        co_return;
    }
    InvokeContinueEvent();
}

// The message is taken by value because the coroutine still needs it after suspending, when a
// caller's temporary could be gone. Login and this method call each other, so with popups the
// attempts repeat until one succeeds. When no popup is available, the code falls through to the
// question even on builds that normally hide it.
Tech::Flow::Routine AuthPromptPanel::HandleError(std::string errorMessage, bool breakOnNoRefreshToken) {
    // Never asked: the error is shown, and once it is closed sign-in is tried again.
    if (AlwaysHidePrompt())
        if (auto popup = SignInScreens::Get().ErrorPopup(
                LocalisationManager::GetLocalisation("Common/Error/Occurred"), errorMessage)) {
            co_yield popup;
            co_yield Login(breakOnNoRefreshToken);
            co_return;
        }
    // The user may choose again: try once more, or play as a guest.
    _content->SetErrorMessage(errorMessage);
    // Undoes what Login did: the screen and question return, both sets of controls are enabled,
    // and clearing the busy flag lets the next click start an attempt.
    ShowPrompt(true);
    _content->SetInteractible(true);
    SetInteractable(true);
    _busy = false;
}

} // namespace Client::Screens::SetupFlow
