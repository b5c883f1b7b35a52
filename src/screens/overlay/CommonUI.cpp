/*
 * Runs the overlay's display modes and opens the menus behind its buttons. Static state holds the
 * current overlay, its mode, the objects that follow it and at most one pending delayed change;
 * buttons, timers, closed menus and activity events here all change the mode through `SetVisible`.
 * An edition registers its overlay with `MakeInstance`, and `InstantiateMaster` builds it later.
 * `BindToCanvas` has to come first in that building, since the modes and buttons are taken from
 * the layout it creates.
 */
#include "screens/overlay/CommonUI.h"

#include "screens/overlay/CommonUICrowns.h"
#include "screens/overlay/CommonUIParts.h"

#include "assets/Screens.h"
#include "layouts/CommonScreens.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"

#include "framework/flow/Timer.h"
#include "framework/general/Log.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Client::Screens::Common {

using Tech::Flow::Transient;
using Tech::Vexel::ScreenManager;

CommonUI::MenuScreens& CommonUI::Menus() {
    static MenuScreens menus;
    return menus;
}

CommonUI::CommonUI(Tech::Vexel::Scope& scope) : Physical(scope) {}
// Defaulted here and not in the header, where the types behind the `unique_ptr` members are only
// declared: deleting them needs their full definitions.
CommonUI::~CommonUI() = default;

std::optional<Tech::Vexel::Assets::AssetKey> CommonUI::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Common::CommonUI);
}

// Empties the list of dependents too, so objects that should follow the new overlay must be
// registered after this call.
void CommonUI::MakeInstance(CommonUI& overlay) {
    _instance = &overlay;
    _dependents.clear();
}

void CommonUI::InstantiateMaster() {
    if (CommonUI* overlay = Instance(); overlay && !overlay->IsInstatiated())
        overlay->Instantiate();
}

void CommonUI::ResetStatics() {
    _instance = nullptr;
    _dependents.clear();
    _currentDisplayMode = DisplayMode::Main;
    if (!Transient::IsNullOrDeleted(_schedule))
        _schedule->Delete();
    _schedule = nullptr;
}

void CommonUI::SetVisible(DisplayMode mode, bool updateStats, bool muteSound, bool force) {
    // While the intro runs, an unforced return to Main is dropped whole: the mode, the stats and a
    // pending delayed change stay as they were.
    if (mode == DisplayMode::Main && !force && Menus().IntroRunning && Menus().IntroRunning())
        return;
    CommonUI* overlay = Instance();
    if (!overlay || overlay->IsDeleted())
        return;
    _currentDisplayMode = mode;
    // A direct change cancels a delayed one still waiting, which would otherwise override it
    // later.
    if (!Transient::IsNullOrDeleted(_schedule))
        _schedule->Delete();
    _schedule = nullptr;
    overlay->SetModeVisible(_currentDisplayMode);
    if (updateStats) {
        if (muteSound)
            overlay->RunUpdateStatsMuted();
        else
            overlay->UpdateStats();
    }
    // Dependents show in Main alone, not in MainWithoutBottom; those already destroyed come back
    // null and are skipped.
    for (auto& dependent : _dependents)
        if (auto* object = dependent.Get())
            object->SetActive(_currentDisplayMode == DisplayMode::Main);
}

void CommonUI::SetVisibleDelay(DisplayMode mode, bool updateStats, float delay) {
    CommonUI* overlay = Instance();
    if (!overlay)
        return;
    if (!Transient::IsNullOrDeleted(_schedule))
        _schedule->Delete();
    // Seconds become whole milliseconds with the fraction cut off: 1.5 gives 1500, 0.0029 gives 2.
    int milliseconds = static_cast<int>(delay * 1000.0f);
    _schedule = overlay->NewScheduleOnce(milliseconds, [mode, updateStats] {
        // Forgotten before the call, or `SetVisible` would find the timer that is running this
        // callback and delete it. The intro is checked now, when the delay ends, not when the
        // change was asked for.
        _schedule = nullptr;
        SetVisible(mode, updateStats, false, false);
    });
}

bool CommonUI::IsInGameMenuOpen() {
    CommonUI* overlay = Instance();
    return overlay && overlay->_inGameMenu && !overlay->_inGameMenu->IsDeleted();
}

// Hides the objects of all modes before showing any, because modes share them:
// MainDisplaySceneNode belongs to both Main and MainWithoutBottom, and hiding after showing could
// switch it off again. A mode with no entry, such as Hidden, leaves everything off.
void CommonUI::SetModeVisible(DisplayMode mode) {
    for (auto& [key, objects] : _displayModes)
        for (auto& object : objects)
            if (auto* o = object.Get())
                o->SetActive(false);
    auto it = _displayModes.find(mode);
    if (it == _displayModes.end())
        return;
    for (auto& object : it->second)
        if (auto* o = object.Get())
            o->SetActive(true);
}

void CommonUI::SetInGameMenuButtonInteractable(bool interactable) {
    if (auto* button = _layout->InGameButton.Get())
        button->SetInteractable(interactable);
}

void CommonUI::SetInGameMenuButtonEnabled(bool enabled) {
    if (auto* button = _layout->InGameButton.Get())
        button->Owner().SetActive(enabled);
}

bool CommonUI::SettingButtonEnabled() const {
    auto* button = _layout->SettingsButton.Get();
    return button && button->Enabled();
}

Engine::SceneObject* CommonUI::QuestArrowParent() const { return _layout->QuestArrowsSceneNode.Get(); }

// One screen on the stack is normal and does not block; a second one does. Without a player or
// controller there is no tween to wait for, and the answer is false.
bool CommonUI::SomethingInItsWayOR(bool screenIsAlreadyPresent) const {
    if (screenIsAlreadyPresent || _denialOfInput || ScreenManager::Count() > 1)
        return true;
    auto* player = Client::Physicals::Player::Current();
    auto* controller = player ? player->GetPlayerController() : nullptr;
    return controller && controller->HasInteractionTweenStarted();
}

void CommonUI::CloseInGameMenuIfOpen() {
    if (!_inGameMenu || _inGameMenu->IsDeleted())
        return;
    if (ScreenManager::Owns(*_inGameMenu))
        ScreenManager::Remove(*_inGameMenu);
    else
        _inGameMenu->Delete();
}

void CommonUI::OpenFromOverlay(const Engine::Ref<Tech::Vexel::Screen>& screen, std::function<void()> closed) {
    if (auto* player = Client::Physicals::Player::Current())
        if (auto* controller = player->GetPlayerController())
            controller->StopMoving();
    SetVisible(DisplayMode::Hidden, true, false, false);
    _opened = screen.Get();
    // The handler holds only `closed`, not the overlay, so it does not depend on the overlay still
    // being there.
    screen->Deleted.Add([closed = std::move(closed)](Transient&) {
        if (closed)
            closed();
    });
    if (!ScreenManager::Owns(*screen))
        ScreenManager::Overlay(*screen);
}

void CommonUI::OpenMainMenu() {
    if (!Menus().MainMenu) {
        Tech::General::Log::Warning("The settings button has no menu to open");
        return;
    }
    // An open menu is a second screen on the stack, which the guard sees.
    if (SomethingInItsWayOR(false))
        return;
    if (auto* player = Client::Physicals::Player::Current())
        if (auto* controller = player->GetPlayerController())
            controller->StopMoving();
    SetVisible(DisplayMode::Hidden, true, false, false);
    auto menu = Menus().MainMenu();
    if (!menu)
        return;
    _opened = menu.Get();
    menu->Deleted.Add([](Transient&) { SetVisible(DisplayMode::Main, true, false, false); });
}

void CommonUI::OpenInGameMenu() {
    if (!Menus().InGameMenu) {
        Tech::General::Log::Warning("The in-game menu button has no menu to open");
        return;
    }
    SetVisible(DisplayMode::Hidden, true, false, false);
    // Read before the menu is made, because making it also holds the activity and might change the
    // answer.
    bool running =
        Activities::ActivityManager::IsInitialised() && Activities::ActivityManager::Instance().Current;
    auto menu = Menus().InGameMenu();
    _inGameMenu = menu.Get();
    if (menu && !ScreenManager::Owns(*menu))
        ScreenManager::Overlay(*menu);
    if (!running)
        throw Engine::InvalidOperationError("Cannot suspend Activity as there is none!");
}

void CommonUI::BindToCanvas() {
    SetCanvasParentTo(false, false);
    _layout = std::make_unique<Layout>(SceneNode());
}

void CommonUI::BuildDisplayModes() {
    _displayModes.clear();
    _displayModes[DisplayMode::Main] = {_layout->MainDisplaySceneNode, _layout->MainBottomDisplaySceneNode};
    _displayModes[DisplayMode::MainWithoutBottom] = {_layout->MainDisplaySceneNode};
    _displayModes[DisplayMode::InGame] = {_layout->InGameDisplaySceneNode};
}

void CommonUI::BindMenuButtons() {
    if (auto* settings = _layout->SettingsButton.Get())
        settings->OnClick.Add(this, [this] { OpenMainMenu(); });
    if (auto* inGame = _layout->InGameButton.Get())
        inGame->OnClick.Add(this, [this] { OpenInGameMenu(); });
}

void CommonUI::RunUpdateStatsMuted() {
    _muteSounds = true;
    UpdateStats();
    _muteSounds = false;
}

void CommonUI::Destroy() {
    // A newer overlay may already have registered itself; only the one still current clears the
    // pointer.
    if (_instance.Get() == this)
        _instance = nullptr;
    if (Activities::ActivityManager::IsInitialised()) {
        Activities::ActivityManager::Instance().ActivityPreStarted.RemoveAll(this);
        Activities::ActivityManager::Instance().ActivityFinished.RemoveAll(this);
    }
    Physical::Destroy();
}

// Creates and registers the overlay only; its scene object comes with `InstantiateMaster`.
CommonUIClassroom& CommonUIClassroom::Initialize(Tech::Vexel::Scope& scope) {
    auto overlay = Engine::New<CommonUIClassroom>(scope);
    MakeInstance(*overlay);
    return *overlay;
}

void CommonUIClassroom::PostInstantiate() {
    Physical::PostInstantiate();
    BindToCanvas();
    BuildDisplayModes();
    BindMenuButtons();
    RunUpdateStatsMuted();
    if (Activities::ActivityManager::IsInitialised()) {
        auto& activities = Activities::ActivityManager::Instance();
        activities.ActivityPreStarted.Add(
            this, [](Activities::ActivitySequence&) { SetVisible(DisplayMode::Hidden, true, false, false); });
        // Not forced, so a running intro keeps the overlay hidden when an activity finishes.
        // `Destroy` removes both handlers by the `this` key given here.
        activities.ActivityFinished.Add(
            this, [](Activities::ActivitySequence&) { SetVisible(DisplayMode::Main, true, false, false); });
    }
    SetVisible(DisplayMode::Hidden, true, false, false);
}

} // namespace Client::Screens::Common
