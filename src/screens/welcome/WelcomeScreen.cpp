/*
 * Runs the grown-ups' entry screen: the view decides at instantiation which buttons show, and the
 * screen reports the chosen way on. Entering the world only records a value that NextPremiumFlow
 * returns, while the other destinations are overlaid on the screen stack. Gaining and losing focus
 * mark the dashboard as entered and left. A deep link can hide the learning journey or open it
 * once by itself.
 */
#include "screens/welcome/WelcomeScreen.h"

#include "app/config/PlatformConfiguration.h"
#include "app/config/WrenfoldApp.h"
#include "app/services/ParentDashboardModel.h"
#include "app/widgets/TeacherDashboardButton.h"

#include "assets/Screens.h"

#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"

namespace Client::Screens::Welcome {

using Tech::Vexel::ScreenManager;

std::optional<Tech::Vexel::Assets::AssetKey> WelcomeScreenPhysical::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::ParentDashboard::WelcomeScreen);
}

void WelcomeScreenPhysical::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    // Read once, at instantiation: exactly one of the two world buttons is active, and a lock that
    // changes later does not swap them here.
    const bool locked = GrownUpsScreens::Get().WorldLocked();
    _layout->EnterGWUnlocked->SetActive(!locked);
    _layout->EnterGWLocked->SetActive(locked);
    _layout->EnterGWUnlockedButton->OnClick.Add(this, [this] { EnterWorld.Raise(); });
    // A locked world sends the grown-up to the learning journey that opens it.
    _layout->EnterGWLockedButton->OnClick.Add(
        this, [this] { Open([] { return GrownUpsScreens::Get().LearningJourney(); }); });

    // A link may settle whether the learning journey is offered: "false" leaves it out, "true"
    // opens it straight away.
    const auto forced = WelcomeScreen::ForcedLearningJourney();
    // An empty optional differs from false, so without a link the button depends only on
    // HasLearningJourney. A link saying "false" hides it, and one saying "true" cannot show a
    // journey that is not there.
    _layout->LearningJourneyButtonGO->SetActive(GrownUpsScreens::Get().HasLearningJourney() &&
                                                forced != false);
    _layout->LearningJourneyButton->OnClick.Add(
        this, [this] { Open([] { return GrownUpsScreens::Get().LearningJourney(); }); });
    _layout->ParentDashButton->Owner().SetActive(GrownUpsScreens::Get().HasParentDashboard());
    _layout->ParentDashButton->OnClick.Add(
        this, [this] { Open([] { return GrownUpsScreens::Get().ParentDashboard(); }); });

    const auto& platform = Client::Config::WrenfoldApp::Platform;
    // A missing platform object hides the exit as well.
    _layout->QuitButton->Owner().SetActive(platform && platform->AllowQuit());
    _layout->QuitButton->OnClick.Add(this, [] { Engine::Application::Quit(); });
    _layout->Blackout->SetActive(false);
}

void WelcomeScreenPhysical::Open(const std::function<Engine::Ref<Tech::Vexel::Screen>()>& factory) {
    // Ignores a click that arrives when another screen is already on top, such as a second quick
    // press, so two overlays are not stacked. The check comes before the factory so that no screen
    // is created in vain. The scope is the WelcomeScreen that built this view.
    if (ScreenManager::Current() != &static_cast<Tech::Vexel::Screen&>(GetScope()))
        return;
    // An empty reference is a valid answer, for a destination that opens itself or does not exist.
    if (auto screen = factory())
        ScreenManager::Overlay(*screen);
}

std::optional<bool> WelcomeScreen::ForcedLearningJourney() {
    const auto& platform = Client::Config::WrenfoldApp::Platform;
    if (!platform)
        return std::nullopt;
    // The comparison is exact: "True" or "1" counts as no instruction, the same as a missing
    // value.
    auto value = platform->Factory().GetOrCreateDeepLinker().Get("forceLearningJourney");
    if (value == "true")
        return true;
    if (value == "false")
        return false;
    return std::nullopt;
}

void WelcomeScreen::GainedFocus() {
    Screen::GainedFocus();
    ParentDashboardModel::Instance().SetInDashboard();
    // Focus returns each time an overlay closes, so the flag is set before the coroutine starts;
    // otherwise closing the journey would open it again. Comparing with true leaves out both false
    // and the empty result.
    if (!_forcedShown && ForcedLearningJourney() == true) {
        _forcedShown = true;
        NewCoroutine(&WelcomeScreen::OpenForcedJourney, this);
    }
}

void WelcomeScreen::LostFocus() {
    Screen::LostFocus();
    // Counterpart of SetInDashboard in GainedFocus. An overlay that takes the focus triggers it
    // too, and the state is set again when focus comes back.
    ParentDashboardModel::Instance().ExitDashboard();
}

void WelcomeScreen::CreatePhysicals() {
    _view = Engine::New<WelcomeScreenPhysical>(*this);
    // Nothing is closed or loaded here: the value goes from None to World, and whoever reads
    // NextPremiumFlow acts on it.
    _view->EnterWorld.Add(this, [this] { _next = Client::App::PremiumWorldFlow::World; });
}

void WelcomeScreen::PostLoad() {
    Screen::PostLoad();
    // The view was created in CreatePhysicals; it needs its scene node before it can be parented
    // to the canvas.
    _view->Instantiate();
    _view->SetCanvasAsParent();
}

Tech::Flow::Routine WelcomeScreen::OpenForcedJourney() {
    // Not from inside the stack's change of focus: a frame later, if nothing else came on top.
    co_yield nullptr;
    // Both conditions are tested after the wait, since the stack may have changed during that
    // frame. Giving up here is final for this screen, because _forcedShown is already set.
    if (ScreenManager::Current() != this || !GrownUpsScreens::Get().HasLearningJourney())
        co_return;
    if (auto screen = GrownUpsScreens::Get().LearningJourney())
        ScreenManager::Overlay(*screen);
}

} // namespace Client::Screens::Welcome
