/*
 * Runs the menu over an activity: Open hides the overlay, shows the screen and suspends the
 * activity, and each button ends in CloseMenu. Closing fades the picture back, and when the fade's
 * transient is deleted the menu is removed, the overlay mode set and, if asked, the activity
 * resumed. Restart and quit let the activity go themselves beforehand, so they close without
 * resuming. The _closing flag lets only the first choice count.
 */
#include "screens/menus/InGameMenu.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "app/services/Overlay.h"

#include "assets/Screens.h"

#include "framework/flow/Flow.h"
#include "framework/flow/Timer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace Client::Screens::Menus {

using Tech::Vexel::ScreenManager;

namespace {
/// The held activity is let go before it is started again or ended: a held run never gets
/// to the end of its main loop.
void LetGo(Activities::ActivitySequence& activity) {
    if (activity.IsSuspended)
        activity.Resume();
}

// Null stands for no manager, no activity or one already deleted, so the menu can open and close
// with nothing running.
Activities::ActivitySequence* CurrentActivity() {
    if (!Activities::ActivityManager::IsInitialised())
        return nullptr;
    auto* current = Activities::ActivityManager::Instance().Current.Get();
    return current && !current->IsDeleted() ? current : nullptr;
}

/// The overlay while the menu shows is hidden; once it goes, hidden or the game's own look.
void ShowOverlay(bool hidden) {
    Overlay::Get().SetMode(hidden ? OverlayMode::Hidden : OverlayMode::InGame,
                           {.UpdateStats = true, .Mute = false, .Force = false, .KeepGameButtons = false});
}
} // namespace

std::optional<Tech::Vexel::Assets::AssetKey> InGameMenu::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Common::InGameMenu);
}

Engine::Ref<Tech::Vexel::GenericScreen<InGameMenu>> InGameMenu::Open() {
    ShowOverlay(true);
    auto screen = Engine::New<Tech::Vexel::GenericScreen<InGameMenu>>(true, false, true);
    ScreenManager::Overlay(*screen);
    // An activity that is already suspended isn't suspended a second time.
    if (auto* activity = CurrentActivity(); activity && !activity->IsSuspended)
        activity->Suspend();
    return screen;
}

void InGameMenu::PostInstantiate() {
    Physical::PostInstantiate();
    _layout.emplace(SceneNode());
    _layout->CloseMenuButton->OnClick.Add(this, [this] { QuitMenu(); });
    _layout->QuitActivityButton->OnClick.Add(this, [this] { QuitActivity(); });
    _layout->RestartActivityButton->OnClick.Add(this, [this] { RestartActivity(); });
    if (auto* image = _layout->FadeImage.Get()) {
        _fadeInColour = image->GetColor();
        // Only the alpha differs from the template's colour, so the fade changes opacity without
        // shifting the hue.
        _fadeOutColour = Engine::Color(_fadeInColour.r, _fadeInColour.g, _fadeInColour.b, 0);
    }
    Fade(true);
}

Engine::Ref<Tech::Flow::Transient> InGameMenu::Fade(bool fadeIn) {
    auto* image = _layout ? _layout->FadeImage.Get() : nullptr;
    if (!image)
        return Tech::Flow::Transient::DeletedTransient();
    const Engine::Color from = fadeIn ? _fadeOutColour : _fadeInColour;
    const Engine::Color to = fadeIn ? _fadeInColour : _fadeOutColour;
    // The start colour is set at once, so the image doesn't show the template's full darkening
    // before the first tick.
    image->SetColor(from);
    auto timer = SetDependant(Engine::New<Tech::Flow::Timer>(fadeIn ? FadeInTime : FadeOutTime));
    Engine::Weak<Engine::UI::Image> target(image);
    Engine::Weak<Tech::Flow::Timer> weakTimer(timer.Get());
    // Blends each channel in a straight line: from alpha 0 to 0.5, a share of 0.25 gives 0.125.
    // The image is held weakly, as it may go before the timer does.
    auto paint = [target, from, to](float share) {
        if (auto* fade = target.Get()) {
            share = std::clamp(share, 0.0f, 1.0f);
            fade->SetColor(Engine::Color(from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share,
                                         from.b + (to.b - from.b) * share, from.a + (to.a - from.a) * share));
        }
    };
    timer->Tick.Add(this, [weakTimer, paint] {
        if (auto* running = weakTimer.Get())
            paint(running->PercentageComplete());
    });
    // The last tick may come short of the end, so the final colour is painted explicitly.
    timer->Elapsed.Add(this, [paint] { paint(1.0f); });
    return timer;
}

void InGameMenu::QuitMenu() { CloseMenu(HideUIOnClose, true); }

void InGameMenu::CloseMenu(bool hideUI, bool resumeActivity) {
    if (_closing)
        return;
    _closing = true;
    auto fade = Fade(false);
    Engine::Weak<InGameMenu> self(this);
    // The menu may be gone when this runs, so the choices are copied into the closure and the menu
    // is held weakly. The overlay and the activity are put right even then.
    auto finish = [self, hideUI, resumeActivity](Tech::Flow::Transient&) {
        if (auto* menu = self.Get(); menu && !menu->IsDeleted())
            menu->Delete(); // its screen goes with it
        ShowOverlay(hideUI);
        if (resumeActivity)
            if (auto* activity = CurrentActivity(); activity && activity->IsSuspended)
                activity->Resume();
    };
    // Without a fade image the transient is already deleted, and its Deleted event can't be waited
    // for, so the closing is finished directly.
    if (fade->IsDeleted()) {
        finish(*fade);
        return;
    }
    fade->Deleted.Add(finish);
}

void InGameMenu::RestartActivity() {
    // CloseMenu has the same guard, but it would come too late here: a second press would already
    // have restarted the activity again.
    if (_closing)
        return;
    if (auto* activity = CurrentActivity()) {
        LetGo(*activity);
        activity->Restart();
    }
    CloseMenu(true, false);
}

void InGameMenu::QuitActivity() {
    if (_closing)
        return;
    if (auto* activity = CurrentActivity()) {
        LetGo(*activity);
        activity->Quit();
    }
    CloseMenu(true, false);
}

} // namespace Client::Screens::Menus
