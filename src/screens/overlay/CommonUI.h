#pragma once

#include "app/services/Overlay.h"

#include "framework/scene/Physical.h"
#include "framework/scene/Screen.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Client::Layouts::Screens::Common::CommonUI {
class CommonUILayout;
}

namespace Client::Screens::Common {

class CommonUIBedroom;
class CommonUICrowns;
class CommonUIStickers;

/// The one heads-up overlay of both editions: the strip of buttons and counters over the world
/// and over activities. Whoever puts something in front of the child switches its display mode
/// through `SetVisible`; exactly one overlay exists at a time (`Instance`).
class CommonUI : public Tech::Vexel::Physical {
public:
    using DisplayMode = OverlayMode;
    enum class IntValue : int32_t { Level = 0, Xp = 1, Coins = 2 };
    using Layout = Client::Layouts::Screens::Common::CommonUI::CommonUILayout;

    /// The menus the overlay's buttons open, installed with the menus. Each opens its menu over
    /// the stack and gives its screen; an empty one leaves its button inert.
    struct MenuScreens {
        std::function<Engine::Ref<Tech::Vexel::Screen>()> MainMenu;
        /// Also holds the running activity while the menu shows.
        std::function<Engine::Ref<Tech::Vexel::Screen>()> InGameMenu;
        /// Whether the intro sequence is on the stack, which keeps the overlay hidden.
        std::function<bool()> IntroRunning;
    };
    static MenuScreens& Menus();

    explicit CommonUI(Tech::Vexel::Scope& scope);
    ~CommonUI() override;

    static CommonUI* Instance() { return _instance.Get(); }
    static std::vector<Engine::Weak<Engine::SceneObject>>& VisibilityDependents() { return _dependents; }
    static DisplayMode CurrentDisplayMode() { return _currentDisplayMode; }

    static void InstantiateMaster();
    static void SetVisible(DisplayMode mode, bool updateStats = true, bool muteSound = false,
                           bool force = false);
    static void SetVisibleDelay(DisplayMode mode, bool updateStats, float delay);
    static bool IsInGameMenuOpen();
    /// Clears the static state that outlives an overlay (tests, a fresh start).
    static void ResetStatics();

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    void SetModeVisible(DisplayMode mode);
    virtual void UpdateStats() {}
    void SetInGameMenuButtonInteractable(bool interactable);
    void SetInGameMenuButtonEnabled(bool enabled);
    bool SettingButtonEnabled() const;
    Engine::SceneObject* QuestArrowParent() const;
    bool SomethingInItsWayOR(bool screenIsAlreadyPresent) const;
    void CloseInGameMenuIfOpen();
    void OpenMainMenu();
    void OpenInGameMenu();

    CommonUIBedroom* UIBedroom() const { return _uiBedroom.get(); }
    CommonUICrowns* UICrowns() const { return _uiCrowns.get(); }
    CommonUIStickers* UIStickers() const { return _uiStickers.get(); }
    const Layout& GetLayout() const { return *_layout; }
    bool IsMuted() const noexcept { return _muteSounds; }
    bool InputDenied() const noexcept { return _denialOfInput; }
    void SetInputDenied(bool denied) noexcept { _denialOfInput = denied; }
    /// The screen last opened from the overlay; for the driver and tests.
    Tech::Vexel::Screen* OpenedScreen() const { return _opened.Get(); }

protected:
    static void MakeInstance(CommonUI& overlay);
    /// The shared steps of instantiation: the move into the common container and the binding.
    void BindToCanvas();
    void BuildDisplayModes();
    void BindMenuButtons();
    void RunUpdateStatsMuted();
    /// Shows `screen` over everything, hidden overlay first, and runs `closed` when it goes.
    void OpenFromOverlay(const Engine::Ref<Tech::Vexel::Screen>& screen, std::function<void()> closed);
    void Destroy() override;

    std::unique_ptr<CommonUIBedroom> _uiBedroom;
    std::unique_ptr<CommonUICrowns> _uiCrowns;
    std::unique_ptr<CommonUIStickers> _uiStickers;
    bool _muteSounds = false;
    bool _denialOfInput = false;
    std::map<DisplayMode, std::vector<Engine::Weak<Engine::SceneObject>>> _displayModes;
    std::unique_ptr<Layout> _layout;
    Engine::Weak<Tech::Vexel::Screen> _inGameMenu;
    Engine::Weak<Tech::Vexel::Screen> _opened;

private:
    static inline Engine::Weak<CommonUI> _instance;
    static inline std::vector<Engine::Weak<Engine::SceneObject>> _dependents;
    static inline DisplayMode _currentDisplayMode = DisplayMode::Main;
    static inline Engine::Ref<Tech::Flow::Timer> _schedule;
};

/// The classroom edition's overlay: the shared modes and menu buttons only.
class CommonUIClassroom : public CommonUI {
public:
    using CommonUI::CommonUI;
    static CommonUIClassroom& Initialize(Tech::Vexel::Scope& scope);

protected:
    void PostInstantiate() override;
};

} // namespace Client::Screens::Common
