/*
 * Builds the parents' area, an overlay with a reports page and a settings page under one header.
 * Open puts the screen up, CreatePhysicals prepares its parts, and PostLoad instantiates the
 * dashboard and connects its buttons. ShowPage switches between the two pages, and SaveSettings
 * stores the allowed play time and applies it to a running period. Choosing a language goes from
 * the culture button through a cloned selector into the ChangeLanguage coroutine, which asks for
 * confirmation, loads the texts and restarts the application.
 */
#include "screens/parents/ParentDashboardScreen.h"

#include "screens/common/CultureDisplayButton.h"
#include "screens/parents/LearningJourneyScreen.h"
#include "screens/parents/MiniReportScreen.h"
#include "screens/parents/ParentAuthenticationScreen.h"
#include "screens/parents/TimeSetter.h"
#include "screens/popups/CultureSelector.h"
#include "screens/popups/GenericPopup.h"

#include "assets/Screens.h"
#include "layouts/ParentDashboard.h"
#include "localisation/Strings.h"

#include "app/localisation/LanguageExtensions.h"
#include "app/localisation/LocalisationManager.h"
#include "app/services/GameManager.h"
#include "app/startup/RestartApplication.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "world/stories/DialogueNode.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Client::Screens::Parents {

using Tech::Vexel::ScreenManager;

ParentDashboardScreen::Dashboard::Dashboard(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
ParentDashboardScreen::Dashboard::Dashboard(const Dashboard& other) : CloneableWrapper(other) {}
ParentDashboardScreen::Dashboard::~Dashboard() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ParentDashboardScreen::Dashboard::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::ParentDashboard::ParentDashboardScreen);
}

void ParentDashboardScreen::Dashboard::PostInstantiate() {
    Physical::PostInstantiate();
    // The order matters: the header and the pages are found through Main, so it has to exist
    // first.
    Main = std::make_unique<Layout>(SceneNode());
    Top = std::make_unique<Header>(Main->HeaderRectTransform->Owner());
    auto& pages = Main->PagesRectTransform->Owner();
    // The pages are recognised by node name, not by position, so they may be reordered in the
    // layout but not renamed. Other children are ignored.
    for (const auto& child : pages.Children()) {
        if (child->Name() == "ParentDashboardSettingsPage") {
            SettingsPage = std::make_unique<Settings>(*child);
            SettingsRoot = child.Get();
        } else if (child->Name() == "ParentDashboardReportsPage") {
            ReportsPage = std::make_unique<Reports>(*child);
            ReportsRoot = child.Get();
        }
    }
    // Later code dereferences both pages without checking, so a layout that lacks one stops here
    // with a clear message.
    if (!SettingsPage || !ReportsPage)
        throw Engine::InvalidOperationError("The parents' area lacks its settings or reports page");
}

namespace {
// Lets the popups ask whether the parents' area is showing without depending on this screen. It
// asks the screen manager on each call, so there is no flag that would have to be reset when the
// area closes.
class AreaOpen : public Popups::ParentsAreaPopups {
public:
    bool Open() override { return ScreenManager::Owns<ParentDashboardScreen>(); }
};
} // namespace

ParentDashboardScreen::ParentDashboardScreen() = default;
ParentDashboardScreen::~ParentDashboardScreen() = default;

Engine::Ref<ParentDashboardScreen> ParentDashboardScreen::Open() {
    // Installed on first use; later openings find the installed object and keep it.
    if (!Popups::ParentsAreaPopups::IsInstalled())
        Popups::ParentsAreaPopups::Install(std::make_shared<AreaOpen>());
    auto screen = Engine::New<ParentDashboardScreen>();
    ScreenManager::Overlay(*screen);
    return screen;
}

// The culture selector and the loading popup made here serve as masters: they are not shown
// themselves, but cloned each time one is needed. The dashboard and the culture button are
// instantiated directly in PostLoad.
void ParentDashboardScreen::CreatePhysicals() {
    _dashboard = Engine::New<Dashboard>(*this);
    const auto& languages = Client::Localisation::LocalisationManagerConstants::ActiveLanguages;
    _cultureSelector = Engine::New<Popups::CultureSelector::CultureSelector>(
        *this, std::vector<Tech::Localisation::Language>(languages.begin(), languages.end()));
    _cultureButton = Engine::New<Common::CultureDisplayButton>(*this, false);
    _loadingPopup = Engine::New<Popups::GenericBlankPopup>(
        *this,
        Tech::Vexel::Assets::AssetKey(
            Client::Assets::Screens::Popups::ParentDashboardLoadingPopup::ParentDashboardLoadingPopup));
}

void ParentDashboardScreen::PostLoad() {
    // Top, SettingsPage and ReportsPage are filled during instantiation, so it has to come before
    // any of them is dereferenced below.
    _dashboard->Instantiate();
    _dashboard->SetCanvasAsParent();
    auto& top = *_dashboard->Top;
    top.BackButton->OnClick.Add(this, [this] {
        if (ScreenManager::Owns(*this))
            ScreenManager::Remove(*this);
    });
    // The library is not part of this area: only its tab goes. The progress tab shows the
    // child's learning journey over the area.
    top.LibraryButtonSceneNode->SetActive(false);
    if (auto* button =
            top.LearningProgressButtonSceneNode->GetComponent<Client::UiExtensions::TeacherDashboardButton>())
        button->OnClick.Add(this, [] {
            // A second press while the journey is already up does nothing, so two copies cannot be
            // stacked. The report's view button below is guarded in the same way.
            if (!ScreenManager::Owns<LearningJourneyScreen>())
                ScreenManager::Overlay(*Engine::New<LearningJourneyScreen>());
        });
    if (auto* button = top.ReportButtonSceneNode->GetComponent<Engine::UI::Button>())
        button->OnClick.Add(this, [this] { ShowPage(Page::Reports); });
    if (auto* button = top.SettingsButtonSceneNode->GetComponent<Engine::UI::Button>())
        button->OnClick.Add(this, [this] { ShowPage(Page::Settings); });

    auto& reports = *_dashboard->ReportsPage;
    reports.ViewButtonTeacherDashboardButton->OnClick.Add(this, [] {
        // The false says that play time has not run out: the report is being opened by choice from
        // inside the area.
        if (!ScreenManager::Owns<MiniReportScreen>())
            ScreenManager::Overlay(*MiniReportScreen::Create(false));
    });

    auto& settings = *_dashboard->SettingsPage;
    // A guest's play has no account to delete or leave.
    settings.DeleteAccountButtonSceneNode->SetActive(false);
    settings.ManagedAccountBadgeSceneNode->SetActive(false);
    settings.LogOutButton->Owner().SetActive(false);
    // The input field needs a text component to draw into, so it is given the one on its own node
    // before the name is set. The name can be read here but not edited.
    if (auto* shown = settings.AvatarInputField->Owner().GetComponent<Engine::UI::UIText>())
        settings.AvatarInputField->SetTextComponent(shown);
    settings.AvatarInputField->SetText(Client::Dialogue::DialogueNode::PlayerName());
    settings.AvatarInputField->SetInteractable(false);
    // The row is the parent of the answer field; hiding the parent takes everything else in that
    // row with it.
    if (auto* row = settings.AnswerInputField->Owner().Parent())
        row->SetActive(false);
    settings.SaveSettingsText->SetText(Client::Strings::Common::Apply());
    settings.SaveSettingsButton->OnClick.Add(this, [this] { SaveSettings(); });
    // SaveSettings reads _playTime without a null check, which holds because both are set up in
    // this method, before a click can arrive.
    _playTime = std::make_unique<TimeSetter>(*settings.TimeSetterSceneNode.Get());
    _cultureButton->Instantiate();
    _cultureButton->SetParentAndReset(*settings.LanguagePlaceholder);
    _cultureButton->SetSceneNodeName("CultureDisplayButton");
    _cultureButton->Click.Add(this, [this] { OpenCultureSelector(); });
    // Sets the active state of both pages, so whatever state the layout was saved in, the area
    // opens on the reports alone.
    ShowPage(Page::Reports);
}

void ParentDashboardScreen::OpenCultureSelector() {
    // At most one selector is open at a time. The weak reference keeps no closed selector alive,
    // and a selector that is already deleted but still referenced elsewhere does not block a new
    // one.
    if (_shownSelector && !_shownSelector->IsDeleted())
        return;
    auto shown = _cultureSelector->CloneInstantiate<Popups::CultureSelector::CultureSelector>();
    _shownSelector = Engine::Weak<Popups::CultureSelector::CultureSelector>(shown.Get());
    shown->TeacherCultureSelected.Add(this, [](Tech::Localisation::TeachingCulture culture) {
        Client::Localisation::LocalisationManager::SetTeachingCulture(culture, true, true, true);
    });
    // The change of language waits for an answer and for loading, so it runs as a coroutine, while
    // the teaching culture above is set directly.
    shown->CultureSelected.Add(this, [this](Tech::Localisation::Language language) {
        NewCoroutine(&ParentDashboardScreen::ChangeLanguage, this, language);
    });
}

Tech::Flow::Routine ParentDashboardScreen::ChangeLanguage(Tech::Localisation::Language language) {
    using Client::Localisation::LocalisationManager;
    auto answer = Popups::GenericPopup::ConfirmAsFuture(
        "",
        Engine::Format(Client::Strings::Options::ChangeLanguage::ConfirmBlurb(),
                       Tech::Localisation::LanguageExtensionsShared::GetCultureName(language)),
        std::nullopt, std::nullopt);
    co_yield answer;
    // The popup can finish without giving a value, so Available() is tested before Value() is
    // read. Anything but an explicit confirmation leaves the language as it was.
    if (!answer->Available() || answer->Value() != Popups::GenericPopup::ResponseState::Confirmed)
        co_return;
    // The area waits under its veil while the language's texts load; the start that follows
    // shows its own loading screen.
    auto veil = _loadingPopup->CloneInstantiate<Popups::GenericBlankPopup>();
    veil->SetSceneNodeName("ParentDashboardLoadingPopup");
    veil->SetCanvasParentTo(false, true);
    co_yield LocalisationManager::SetLanguageAndLoad(language, true);
    // The veil may have been deleted while the routine was suspended in the load, so its state is
    // checked again.
    if (!veil->IsDeleted())
        veil->Delete();
    // Reached only after a confirmed choice and a finished load, so a refused change does not
    // alter the remembered language.
    LocalisationManager::SetLastUserLanguage(language);
    auto restart = Engine::New<Client::App::RestartApplication>();
    restart->Perform(false);
}

void ParentDashboardScreen::ShowPage(Page page) {
    _page = page;
    // The roots are weak references into the dashboard's scene nodes, so each is checked before
    // use. _page is updated even if a node has gone.
    if (auto* reports = _dashboard->ReportsRoot.Get())
        reports->SetActive(page == Page::Reports);
    if (auto* settings = _dashboard->SettingsRoot.Get())
        settings->SetActive(page == Page::Settings);
}

void ParentDashboardScreen::SaveSettings() {
    int minutes = _playTime->Minutes();
    // Stored first and unconditionally, so the choice is kept even when no play period is being
    // recorded.
    PlayTimeSetting::SetMinutes(minutes);
    // A change takes effect for the current play period too, counted from now.
    if (GameManager::IsRecordingPlaytime())
        GameManager::StartGameMode(GameManager::Mode, std::chrono::minutes(minutes));
    Popups::GenericPopup::Show(
        "",
        Engine::Format(Client::Strings::Dashboard::ParentDashboardConfirmation::SavedPlayTimeBody(),
                       std::to_string(minutes) + " " + Client::Strings::Reports::ParentReport::Minutes()));
}

} // namespace Client::Screens::Parents
