#pragma once

#include "layouts/MainMenuAndLearningJourney.h"

#include "framework/general/Seam.h"
#include "framework/scene/Screen.h"

#include <functional>

namespace Engine {
class Sprite;
}

namespace Client::Screens::Menus {

/// The grown-up's report of the session, which the overlay's registration installs: shown when
/// the grown-up leaves, it calls back with true when the grown-up asks for the parents' corner.
/// The null form has none, and leaving goes straight back to the start.
class SessionReport : public Tech::General::Seam<SessionReport> {
public:
    virtual Engine::Ref<Tech::Vexel::Screen> Show(std::function<void(bool toParents)> answered) { return {}; }
};

/// The pause menu of the world: the child's name, sound effects and music on or off, and the
/// way out of the world through the session's report.
class MainMenuScreen : public Tech::Vexel::CloneableWrapper<MainMenuScreen, Tech::Vexel::PopupPhysical> {
public:
    using Layout = Client::Layouts::Screens::MainMenu::MainMenuMould::MainMenuMouldLayout;
    explicit MainMenuScreen(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    const std::optional<Layout>& GetLayout() const noexcept { return _layout; }

    /// Opens the menu over the stack.
    static Engine::Ref<Tech::Vexel::Screen> Open();
    /// Removes the menu's screen and whatever is above it.
    void Close();
    void SoundToggle();
    void MusicToggle();

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    void OnLogOutButtonPressed();
    void UpdateSoundButtonState();

    std::optional<Layout> _layout;
    Engine::Ref<Engine::Sprite> _soundOn, _soundOff, _musicOn, _musicOff;
};

} // namespace Client::Screens::Menus
