#include "screens/setupflow/AuthPromptPanel.h"

#include "app/localisation/LocalisationManager.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include "services/accounts/TaskExtensions.h"
#include "services/accounts/UserRegion.h"
#include "services/client/SecuredHttpClient.h"

#include "assets/Screens.h"

#include "app/widgets/TeacherDashboardText.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

namespace Client::Screens::SetupFlow {

using Client::Localisation::LocalisationManager;
using Tech::Fernwick::Fernwick;

AuthPromptPanelContent::AuthPromptPanelContent(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {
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
    if (!_layout)
        return;
    _layout->YesText->SetText(LocalisationManager::GetLocalisation("SetupFlow/Auth/OnlineLoginText"));
    _layout->NoText->SetText(LocalisationManager::GetLocalisation("SetupFlow/Auth/OfflineLoginText"));
}

AuthPromptPanel::AuthPromptPanel(Tech::Vexel::Scope& scope, std::shared_ptr<const SetupFlowSettings> settings,
                                 Client::Product product)
    : CloneableWrapper(scope, std::move(settings)), _product(product),
      _content(Engine::New<AuthPromptPanelContent>(scope)) {}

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
    _content->YesClicked.Add(this, [this] {
        if (!_busy)
            NewCoroutine(&AuthPromptPanel::Login, this);
    });
    _content->NoClicked.Add(this, [this] {
        if (!_busy)
            NewCoroutine(&AuthPromptPanel::InternalNoClicked, this);
    });
    SetHeader(GetHeaderLocalisation());
    SetupFlowPanel::SetContinueActive(false);
    SetupFlowPanel::SetBackActive(false);
    _content->ShowPrompt(true);
}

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
}

Tech::Flow::Routine AuthPromptPanel::StartService() {
    if (Fernwick::Initialized())
        co_return;
    co_yield Tech::Fernwick::TaskExtensions::AsTransient(Fernwick::Initialise(
        _product == Client::Product::WrenfoldWorld ? Tech::Fernwick::Endpoint::OrvaneWorld
                                                   : Tech::Fernwick::Endpoint::OrvaneClassroom));
}

Tech::Flow::Routine AuthPromptPanel::InternalNoClicked() {
    _busy = true;
    SetInteractable(false);
    _content->SetInteractible(false);
    co_yield StartService();
    co_yield Fernwick::ContinueOffline();
    InvokeContinueEvent();
}

Tech::Flow::Routine AuthPromptPanel::Login() {
    _busy = true;
    SetInteractable(false);
    _content->SetInteractible(false);
    _content->SetErrorMessage("");
    co_yield StartService();
    std::string signInError;
    auto keep = std::make_shared<std::string>();
    co_yield Fernwick::Connect(false, [keep](const std::string& message) { *keep = message; });
    signInError = *keep;
    if (!signInError.empty() || !Fernwick::BaseService()) {
        // The user may choose again: try once more, or play as a guest.
        _content->SetErrorMessage(signInError.empty()
                                      ? LocalisationManager::GetLocalisation("SetupFlow/Auth/DefaultHeader")
                                      : signInError);
        _content->SetInteractible(true);
        SetInteractable(true);
        _busy = false;
        co_return;
    }
    InvokeContinueEvent();
}

} // namespace Client::Screens::SetupFlow
