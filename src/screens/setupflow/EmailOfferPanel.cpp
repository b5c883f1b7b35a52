/*
 * Offers news by e-mail as the closing question of the setup flow and posts the typed address to
 * the service. The panel owns a content object that holds the input field and the error line, and
 * turns the inherited Continue and Back buttons into Send and Skip. Send starts a coroutine that
 * validates the address, posts it and waits for the status; a 200 sets a stored mark and raises
 * Continue, while any other outcome leaves an error on the content object. The handle of that
 * coroutine is the shared state: while it lives, further clicks on Send or Skip are ignored.
 */
#include "screens/setupflow/EmailOfferPanel.h"

#include "app/config/WrenfoldApp.h"
#include "app/localisation/LocalisationManager.h"
#include "app/services/PlayerPrefKeys.h"
#include "app/widgets/TeacherDashboardText.h"
#include "services/Configuration.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include "services/accounts/UserRegion.h"
#include "services/client/SecuredHttpClient.h"
#include "services/net/HttpTransport.h"
#include "services/net/MainThreadQueue.h"

#include "assets/Screens.h"

#include "framework/flow/Flow.h"
#include "framework/scene/LoadingIcon.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

#include <nlohmann/json.hpp>

namespace Client::Screens::SetupFlow {

using Client::Localisation::LocalisationManager;
using Tech::Fernwick::Fernwick;

namespace {

/// The status of the reply; 0 when no reply came (no network, no name, no connection).
Engine::Ref<Tech::Flow::Future<long>> Post(Tech::Fernwick::HttpRequest request) {
    auto future = Engine::New<Tech::Flow::Future<long>>("marketing e-mail");
    auto task = Tech::Fernwick::HttpTransport::Send(std::move(request));
    // The reply is passed on through the main-thread queue, so the future is only touched there.
    // Both handles are captured by value, which keeps them alive until the queued step runs; a
    // future deleted in the meantime is left alone.
    task.OnDone([future, task] {
        Tech::Fernwick::MainThreadQueue::Post([future, task] {
            if (!future->IsDeleted())
                future->SetValue(task.IsFailed() ? 0L : task.Result().Status);
        });
    });
    return future;
}

// Starts with one empty part, so the result has one part more than there are separators, and empty
// parts are kept: "ab@" gives "ab" and "", and an empty text gives a single empty part.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == at)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

} // namespace

// ---- content --------------------------------------------------------------------------------

EmailOfferPanelContent::EmailOfferPanelContent(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {
    // The handler is registered under this object and captures it, so it has to be removed when
    // the object is deleted; otherwise a later language change would call into a dead object.
    LocalisationManager::LanguageChangedAndLoaded().Add(this, [this] { ReloadTextStyles(); });
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        LocalisationManager::LanguageChangedAndLoaded().RemoveAll(this);
    });
}

std::optional<Tech::Vexel::Assets::AssetKey> EmailOfferPanelContent::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::SetupFlow::EmailOffer);
}

void EmailOfferPanelContent::PostInstantiate() {
    Physical::PostInstantiate();
    // Until this point the layout is empty, which is why the accessors below test it first: they
    // return an empty text or do nothing when called early.
    _layout.emplace(SceneNode());
    _layout->InputField->OnValidateInput = &EmailOfferPanelContent::ValidateInput;
    ReloadTextStyles();
}

// Called with one character at a time; returning 0 drops it and returning the character keeps it.
char32_t EmailOfferPanelContent::ValidateInput(const std::string&, int, char32_t character) {
    switch (character) {
    case U' ':
    case U'\t':
    case U'\n':
    case U'\r':
    case U'\v':
    case U'\f':
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return 0;
    // The Unicode spaces from 0x2000 to 0x200A are neighbours and are tested as a range, both ends
    // included, instead of one case each.
    default: return (character >= 0x2000 && character <= 0x200A) ? 0 : character;
    }
}

std::string EmailOfferPanelContent::Email() const { return _layout ? _layout->InputField->Text() : ""; }

std::string EmailOfferPanelContent::Error() const { return _layout ? _layout->ErrorText->GetText() : ""; }

void EmailOfferPanelContent::SetError(const std::string& error) {
    if (_layout)
        _layout->ErrorText->SetText(error);
}

void EmailOfferPanelContent::SetInteractable(bool interactable) {
    if (_layout)
        _layout->InputField->SetInteractable(interactable);
}

// Only the title gets a new text. The error line and the input text just reload their style, so no
// text is assigned to them when the language changes.
void EmailOfferPanelContent::ReloadTextStyles() {
    if (!_layout)
        return;
    _layout->EmailTitle->SetTextAndRelocaliseFont(LocalisationManager::GetLocalisation("Common/Email"));
    _layout->ErrorText->LoadStyle();
    _layout->InputText->LoadStyle();
}

// ---- panel ----------------------------------------------------------------------------------

EmailOfferPanel::EmailOfferPanel(Tech::Vexel::Scope& scope, std::shared_ptr<const SetupFlowSettings> settings,
                                 Client::Product product)
    : CloneableWrapper(scope, std::move(settings)), _product(product) {
    _content = Engine::New<EmailOfferPanelContent>(scope);
}

// Asked once, when the flow builds its panels. The panel is kept while the service is not
// initialised, has no HTTP client, or has a client that still requires authentication; only a
// client that needs none rules it out.
bool EmailOfferPanel::ShouldInstantiate() {
    if (!Fernwick::Initialized())
        return true;
    auto* service = Fernwick::BaseService();
    return !service || !service->HttpClient() || service->HttpClient()->RequiresAuth();
}

// Asked again at each navigation, because the answer depends on what earlier panels stored: the
// region comes from the region panel's Finish. The region must be "TH", the service must exist and
// be offline, and the mark must be unset. The mark is also set by a successful send, so the offer
// is not shown again after one.
bool EmailOfferPanel::ShouldDisplay() {
    auto* service = Fernwick::BaseService();
    return Tech::Fernwick::UserRegion::RegionSetByUser() == std::optional<std::string>(ThaiRegionCode) &&
           service && service->IsOffline && !Client::PlayerPrefKeys::IsPotentialB2B();
}

void EmailOfferPanel::PostInstantiate() {
    // The base class goes first, since the steps after it already use the panel's layout.
    SetupFlowPanel::PostInstantiate();
    SetAndRelocaliseText();
    LocalisationManager::LanguageChangedAndLoaded().Add(this, [this] { SetAndRelocaliseText(); });
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        LocalisationManager::LanguageChangedAndLoaded().RemoveAll(this);
    });
    _content->Instantiate();
    _content->SetParentAndReset(_layout->Content->Owner());
    SetContinueActive(true);
    SetBackActive(true);
}

Tech::Flow::Routine EmailOfferPanel::Prepare() {
    co_yield SetupFlowPanel::Prepare();
    // Has to follow the base Prepare, so that the texts set here are the ones left standing.
    SetAndRelocaliseText(); // the shared labels are Send and Skip here
}

void EmailOfferPanel::SetAndRelocaliseText() {
    SetHeader(LocalisationManager::GetLocalisation("SetupFlow/Offer/Message"));
    _layout->ContinueButtonLabel->SetTextAndRelocaliseFont(
        LocalisationManager::GetLocalisation("SetupFlow/Offer/Send"));
    _layout->BackButtonLabel->SetTextAndRelocaliseFont(LocalisationManager::GetLocalisation("Common/Skip"));
}

void EmailOfferPanel::SetContinueActive(bool active) {
    SetupFlowPanel::SetContinueActive(active);
    _layout->ContinueButtonLabel->SetText(LocalisationManager::GetLocalisation("SetupFlow/Offer/Send"));
    // The base call comes before the clearing, so whatever click handlers were on the button by
    // then are gone and a click runs OnSubmit alone. Clearing also keeps repeated calls from
    // stacking up handlers, which would submit more than once per click.
    _layout->ContinueButton->OnClick.Clear();
    _layout->ContinueButton->OnClick.Add(this, [this] { OnSubmit(); });
}

void EmailOfferPanel::SetBackActive(bool active) {
    SetupFlowPanel::SetBackActive(active);
    _layout->BackButtonLabel->SetText(LocalisationManager::GetLocalisation("Common/Skip"));
    // The same replacement for the other button: a click skips the offer and moves forward through
    // Continue, not back to the previous panel.
    _layout->BackButton->OnClick.Clear();
    _layout->BackButton->OnClick.Add(this, [this] { OnSkip(); });
}

void EmailOfferPanel::SetInteractable(bool interactable) {
    // May be called before the panel is instantiated, when there are no buttons to switch yet.
    if (!_layout)
        return;
    _layout->BackButton->SetInteractable(interactable);
    _layout->ContinueButton->SetInteractable(interactable);
    _content->SetInteractable(interactable);
}

// The handle is kept after the coroutine ends, so a null test alone is not enough; a deleted
// coroutine counts as finished.
bool EmailOfferPanel::Submitting() const { return _submitCoroutine && !_submitCoroutine->IsDeleted(); }

void EmailOfferPanel::OnSkip() {
    if (!Submitting())
        Continue.Raise();
}

void EmailOfferPanel::OnSubmit() {
    if (Submitting())
        return;
    _submitCoroutine = NewCoroutine(&EmailOfferPanel::RegisterEmailAddress, this);
    if (!Submitting())
        return; // ended in its first step: nothing was sent
    SetInteractable(false);
    // Tied to the end of the coroutine instead of to one of its branches, so the controls come
    // back after a refusal as well as after a missing reply.
    _submitCoroutine->Deleted.Add(this, [this](Tech::Flow::Transient&) { SetInteractable(true); });
}

Tech::Flow::Routine EmailOfferPanel::RegisterEmailAddress() {
    const std::string email = _content->Email();
    // Checked before the first yield. A bad address therefore ends the coroutine within its first
    // step, and OnSubmit returns without ever disabling the controls.
    if (!ValidateEmail(email)) {
        _content->SetError(LocalisationManager::GetLocalisation("Common/Error/EmailInvalid"));
        co_return;
    }
    Tech::Fernwick::HttpRequest request;
    request.Method = "POST";
    request.Url = MarketingUrl(_product);
    request.Headers = {{"Content-Type", "application/json; charset=utf-8"}};
    request.Body = MarketingBody(email, static_cast<int>(LocalisationManager::CurrentLanguage()));
    auto reply = Post(std::move(request));
    Tech::Vexel::LoadingIcon::Show(reply.Get());
    co_yield reply;
    // Only exactly 200 counts as accepted; another success status such as 204 ends in the error as
    // well. Availability is tested first because the future may end without a value.
    if (reply->Available() && reply->Value() == 200) {
        // Stored before Continue is raised, so the mark is already in place when the navigation
        // that follows asks which panels to display.
        Client::PlayerPrefKeys::SetIsPotentialB2B(true);
        Continue.Raise();
        co_return;
    }
    // A refusal and a request that got no reply at all alike: the error shows, Send and Skip
    // are usable again and the mark stays unset.
    _content->SetError(LocalisationManager::GetLocalisation("SetupFlow/Offer/Error"));
}

bool EmailOfferPanel::ValidateEmail(const std::string& email) {
    if (email.find_first_not_of(" \t\r\n\v\f") == std::string::npos)
        return false;
    if (email.find('@') == std::string::npos || email.find('\t') != std::string::npos ||
        email.find(' ') != std::string::npos)
        return false;
    auto parts = Split(email, '@');
    if (parts.size() != 2 || parts[0].size() < 2)
        return false;
    if (parts[1].find('.') == std::string::npos)
        return false;
    auto pieces = Split(parts[1], '.');
    return pieces.size() >= 2 && pieces.back().size() >= 2;
}

std::string EmailOfferPanel::MarketingUrl(Client::Product product) {
    using namespace Tech::Fernwick;
    // The manifest is optional, and so are its address and region; each one missing is passed on
    // as an empty string.
    const auto& manifest = Client::Config::WrenfoldApp::BuildManifest;
    auto configuration = Configuration::GetConfiguration(
        product == Client::Product::WrenfoldWorld ? Endpoint::OrvaneWorld : Endpoint::OrvaneClassroom,
        manifest ? manifest->ServerAddress.value_or("") : "",
        manifest ? manifest->InitialServerRegion.value_or("") : "", false, false);
    return configuration.ServiceUrl() + "/marketing/SendKestrowEmail";
}

std::string EmailOfferPanel::MarketingBody(const std::string& email, int language) {
    nlohmann::ordered_json body;
    body["Email"] = email;
    body["Language"] = language;
    return body.dump();
}

} // namespace Client::Screens::SetupFlow
