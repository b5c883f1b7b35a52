/*
 * Shows the cover used while the application gets ready, and makes sure that callers asking at the
 * same time share one screen. Overlay either returns the screen already on the stack or queues a
 * future and starts CreateLoadingScreen, which waits for loading, puts the screen on top and
 * answers the queue. Loading fetches the logo, and PostLoad then builds the view, listens for
 * branding and starts the turning. LoadingScreen passes texts on to LoadingScreenPhysical, which
 * keeps its own copy and writes them into the layout.
 */
#include "screens/loading/LoadingScreen.h"

#include "app/branding/BrandingService.h"
#include "app/config/PlatformConfiguration.h"
#include "app/config/WrenfoldApp.h"
#include "app/localisation/LocalisationManager.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "screens/common/ProductName.h"

#include "assets/Redesign.h"
#include "assets/Screens.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Coroutine.h"
#include "framework/general/Log.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"
#include "engine/core/StaticReset.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"

#include "app/widgets/TeacherDashboardText.h"
#include "engine/core/Format.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Screens::LoadingScreen {

using Client::Localisation::LocalisationManager;

// The handler captures this, so it is registered under this as its key and removed when the view
// is deleted; otherwise a later language change would call into a dead view.
LoadingScreenPhysical::LoadingScreenPhysical(Tech::Vexel::Scope& scope) : Physical(scope) {
    LocalisationManager::LanguageChangedAndLoaded().Add(this, [this] { RelocaliseText(); });
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        LocalisationManager::LanguageChangedAndLoaded().RemoveAll(this);
    });
}

std::optional<Tech::Vexel::Assets::AssetKey> LoadingScreenPhysical::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::LoadingScreen::LoadingScreen);
}

void LoadingScreenPhysical::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    // Both texts start hidden, yet RelocaliseText still fills them, so they hold the current
    // language if something shows them.
    _layout->SubHeaderText->Owner().SetActive(false);
    _layout->WelcomeText->Owner().SetActive(false);
    const auto& platform = Client::Config::WrenfoldApp::Platform;
    // With no platform set, the button is hidden just as on a platform that doesn't allow
    // quitting.
    _layout->QuitButtonSceneNode->SetActive(platform && platform->AllowQuit());
    _layout->QuitButton->OnClick.Add(this, [] { Engine::Application::Quit(); });
    // If the key is absent at this point, the button keeps the template's text until
    // RelocaliseText runs.
    if (LocalisationManager::HasLocalisation("Options/Exit"))
        _layout->QuitButtonText->SetText(LocalisationManager::GetLocalisation("Options/Exit"));
}

// The text is stored even when there is no layout yet, so TopText returns what was last set
// whether or not it could be drawn. SetBottomText works the same way.
void LoadingScreenPhysical::SetTopText(const std::string& text) {
    _top = text;
    if (_layout)
        _layout->TopText->SetText(text);
}

void LoadingScreenPhysical::SetBottomText(const std::string& text) {
    _bottom = text;
    if (_layout)
        _layout->BottomText->SetText(text);
}

bool LoadingScreenPhysical::FullScreen() const { return _layout->BGImage->Enabled(); }

void LoadingScreenPhysical::SetFullScreen(bool fullScreen) {
    if (!fullScreen)
        return; // a windowed cover is never asked for
    // The template's sky is wider than the widest screen, so the cover needs no stretching.
    _layout->BGImage->SetEnabled(true);
}

bool LoadingScreenPhysical::ShowNonBrandedSpinner() const {
    return _layout->LoadingSpinnerSceneNode->ActiveSelf();
}

// The plain spinner and the pair of world and logo exclude each other: one call switches all three
// nodes, so callers never see both sets or neither. It needs the layout to be filled.
void LoadingScreenPhysical::SetShowNonBrandedSpinner(bool show) {
    _layout->LoadingSpinnerSceneNode->SetActive(show);
    _layout->MiniWorldSceneNode->SetActive(!show);
    _layout->LogoSceneNode->SetActive(!show);
}

// Runs on each language change. It replaces whatever top line was set with the getting-ready text,
// while the bottom line keeps its old wording, so a caller with its own top text has to set it
// again.
void LoadingScreenPhysical::RelocaliseText() {
    SetTopText(LocalisationManager::GetLocalisation("LoadingScreen/GettingThingsReady"));
    const std::string product = Client::Screens::ProductName();
    _layout->WelcomeText->SetText(
        Engine::Format(LocalisationManager::GetLocalisation("SetupFlow/Header/Welcome"), product));
    _layout->SubHeaderText->SetText(LocalisationManager::GetLocalisation("SetupFlow/Header/MomentsAway"));
    _layout->QuitButtonText->SetText(LocalisationManager::GetLocalisation("Options/Exit"));
}

// A null sprite is ignored, which is how the template's own logo survives a failed load.
void LoadingScreenPhysical::SetLogo(const Engine::Ref<Engine::Sprite>& sprite) {
    if (_layout && sprite)
        _layout->LogoImage->SetSprite(sprite);
}

Client::UiExtensions::TeacherDashboardText* LoadingScreenPhysical::TopTeacherDashboardText() const {
    return _layout ? _layout->TopText.Get() : nullptr;
}

Client::UiExtensions::TeacherDashboardText* LoadingScreenPhysical::BottomTeacherDashboardText() const {
    return _layout ? _layout->BottomText.Get() : nullptr;
}

namespace {
/// Who waits for the loading screen that is being made; none while none is.
struct PendingOverlay {
    // True from the first request until its screen is handed over; it keeps later requests from
    // starting a second screen while they join Waiting.
    bool Creating = false;
    std::vector<LoadingScreen::ScreenFuture> Waiting;
};
PendingOverlay& Pending() {
    static PendingOverlay pending;
    static bool registered = [] {
        Engine::StaticReset::Register("LoadingScreen.Overlay", [] { Pending() = PendingOverlay(); });
        return true;
    }();
    (void)registered;
    return pending;
}
} // namespace

// The future may be filled already on return, when a screen exists, or later, when one has to be
// made. Its value can be an empty reference, so callers must check it. For example, three calls
// during one load add three futures to Waiting but start one coroutine, and all three get the same
// screen.
LoadingScreen::ScreenFuture LoadingScreen::Overlay() {
    auto future = Engine::New<Tech::Flow::Future<Engine::Weak<Tech::Vexel::Screen>>>("loading screen");
    // Only the exact type counts, so a class derived from LoadingScreen would not be taken for it.
    // Deleted screens still in the list are passed over.
    Tech::Vexel::Screen* existing = nullptr;
    for (const auto& screen : Tech::Vexel::ScreenManager::Screens())
        if (Tech::Vexel::Screen* candidate = screen.Get();
            candidate && !candidate->IsDeleted() && typeid(*candidate) == typeid(LoadingScreen))
            existing = candidate;
    if (existing) {
        // Bringing it forward reorders the stack, so it is done once the search is over.
        Tech::Vexel::ScreenManager::BringToFront(*existing);
        future->SetValue(Engine::Weak<Tech::Vexel::Screen>(existing));
        return future;
    }
    auto& pending = Pending();
    pending.Waiting.push_back(future);
    if (!pending.Creating) {
        // Set before the coroutine is made, so that the flag already holds if the creation runs or
        // asks again at once.
        pending.Creating = true;
        Engine::New<Tech::Flow::Coroutine>(
            [] {
                return CreateLoadingScreen([](LoadingScreen* screen) {
                    // The list is moved out and the state cleared before any future is answered. A
                    // waiter that calls Overlay from its own handler then adds to a fresh list,
                    // not to the one being walked.
                    auto waiting = std::move(Pending().Waiting);
                    Pending() = PendingOverlay();
                    // A screen deleted while it loaded is handed over as none, so no one waits for ever.
                    Engine::Weak<Tech::Vexel::Screen> given(screen);
                    // Futures that were deleted or already answered are skipped, so a caller that
                    // gave up doesn't stop the others from getting their screen.
                    for (auto& f : waiting)
                        if (f && !f->IsDeleted() && !f->Available())
                            f->SetValue(given);
                });
            },
            std::string(), true);
    }
    return future;
}

Tech::Flow::Routine
LoadingScreen::CreateLoadingScreen(std::function<void(LoadingScreen*)> overlayCompleteCallback) {
    auto screen = Engine::New<LoadingScreen>();
    // The wait is needed only if loading hasn't finished by now; afterwards the screen may be
    // loaded or deleted, so both outcomes are checked.
    if (screen->IsLoading())
        co_yield screen->Loading;
    if (screen->IsDeleted()) {
        overlayCompleteCallback(nullptr);
        co_return;
    }
    // The screen goes on the stack before the callback runs, so whoever receives it can use it as
    // the top screen at once.
    Tech::Vexel::ScreenManager::Overlay(*screen);
    overlayCompleteCallback(screen.Get());
}

Tech::Flow::Routine LoadingScreen::LoadAllContent() {
    using Logos = Client::Assets::Redesign;
    const auto& manifest = Client::Config::WrenfoldApp::BuildManifest;
    // Without a manifest the choice falls on the world logo, the same as for WrenfoldWorld; any
    // other product gets the classroom logo.
    const bool home = !manifest || manifest->Product == Client::Product::WrenfoldWorld;
    try {
        // The logo is only decoration, so a failure is logged and loading goes on with
        // _loadingLogo left empty.
        _loadingLogo =
            Engine::RenderAssets::LoadSprite(Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(
                Engine::EnumKey(home ? Logos::SpinningWorldWorldLogo : Logos::SpinningWorldClassroomLogo),
                true));
    } catch (const std::exception& e) {
        // The template's own logo stays.
        Tech::General::Log::Warning(std::string("The loading screen lacks its logo: ") + e.what());
    }
    co_yield Screen::LoadAllContent();
}

Client::UiExtensions::TeacherDashboardText* LoadingScreen::TopTeacherDashboardText() const {
    return _loadingScreenPhysical ? _loadingScreenPhysical->TopTeacherDashboardText() : nullptr;
}

Client::UiExtensions::TeacherDashboardText* LoadingScreen::BottomTeacherDashboardText() const {
    return _loadingScreenPhysical ? _loadingScreenPhysical->BottomTeacherDashboardText() : nullptr;
}

void LoadingScreen::CreatePhysicals() { _loadingScreenPhysical = Engine::New<LoadingScreenPhysical>(*this); }

void LoadingScreen::PostLoad() {
    Screen::PostLoad();
    // The view has to be instantiated first, as SetFullScreen and SetShowNonBrandedSpinner use the
    // layout without checking it.
    _loadingScreenPhysical->Instantiate();
    _loadingScreenPhysical->SetCanvasAsParent();
    _loadingScreenPhysical->SetFullScreen(true);
    // The default look is set before the branding handler is registered, so it can't undo a
    // brand's request for the plain spinner.
    _loadingScreenPhysical->SetShowNonBrandedSpinner(false);
    // A partner whose package asks for it gets the plain spinner in place of our logo and world;
    // a later brand without the flag leaves the spinner.
    Engine::Weak<LoadingScreenPhysical> view(_loadingScreenPhysical.Get());
    Client::Branding::BrandingService::Register(
        [view](const Client::Branding::Packaging::BrandingPackage& package) {
            // The handler holds the view weakly and does nothing once the view is gone or when the
            // package has no config.
            auto* shown = view.Get();
            if (shown && package.Config &&
                Client::Branding::Packaging::BrandingMetaDataExtensions::ShowNonBrandedSpinner(
                    *package.Config))
                shown->SetShowNonBrandedSpinner(true);
        },
        *this);
    _loadingScreenPhysical->SetLogo(_loadingLogo);
    _loadingScreenPhysical->SetBottomText("");
    NewCoroutine(&LoadingScreen::Turn, this);
}

Tech::Flow::Routine LoadingScreen::Turn() {
    // The little world turns and the spinner spins, so a long wait never looks frozen.
    float angle = 0;
    for (;;) {
        // The angle is a running total, set as an absolute rotation below. At 40 degrees a second,
        // half a second takes it from 0 to -20. Scaling by the frame time keeps the speed the same
        // at any frame rate.
        angle -= 40.0f * Tech::Flow::Transient::DeltaTimeSeconds();
        if (auto* view = _loadingScreenPhysical.Get(); view && view->GetLayout()) {
            const auto rotation = glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
            // Both nodes get the rotation whichever of them is shown, so a switch by the branding
            // handler needs no change here.
            view->GetLayout()->MiniWorldSceneNode->GetTransform().SetLocalRotation(rotation);
            view->GetLayout()->LoadingSpinnerSceneNode->GetTransform().SetLocalRotation(rotation);
        }
        co_yield nullptr;
    }
}

void LoadingScreen::SetTopText(const std::string& text) { _loadingScreenPhysical->SetTopText(text); }

void LoadingScreen::SetBottomText(const std::string& text) { _loadingScreenPhysical->SetBottomText(text); }

// The result is a reference, so the case without a view returns the member _none; a temporary
// empty string would be gone before the caller could read it.
const std::string& LoadingScreen::TopText() const {
    return _loadingScreenPhysical ? _loadingScreenPhysical->TopText() : _none;
}

const std::string& LoadingScreen::BottomText() const {
    return _loadingScreenPhysical ? _loadingScreenPhysical->BottomText() : _none;
}

} // namespace Client::Screens::LoadingScreen
