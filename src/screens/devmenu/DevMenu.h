#pragma once

#include "framework/scene/CanvasLayoutWrapper.h"

#include <functional>
#include <string>
#include <vector>

namespace Client::Layouts::Screens::DevMenu::DevMenu {
class DevMenuLayout;
}

namespace Client::Screens::DevMenu {

/// One button of a page: its object's name on the canvas, its label, what a tap does, and
/// whether it is a switch (which looks apart and shows its state in its label).
struct DevMenuItem {
    std::string Name;
    std::string Label;
    std::function<void()> Action;
    bool IsSwitch = false;
};

enum class DevMenuPage : int32_t { Activities = 0, Areas = 1, Screens = 2, Switches = 3 };

/// The developer menu of development builds, over everything on the screen: its pages start any
/// registered game in this edition, send the child into any area, open the edition's screens,
/// and hold the developer switches. The pages are read again each time one is shown, so a game
/// added to the catalogue appears by itself. While it is open the world leaves the pointer alone.
class DevMenu
    : public Tech::Vexel::CanvasLayoutWrapper<DevMenu,
                                              Client::Layouts::Screens::DevMenu::DevMenu::DevMenuLayout> {
public:
    static constexpr int ItemsPerPage = 20;

    explicit DevMenu(Tech::Vexel::Scope& scope);
    DevMenu(const DevMenu& other);
    ~DevMenu() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Opens the menu over every screen, on the page it was last closed on, or closes it when
    /// it is open.
    static void OpenOrClose();
    static bool IsOpen();
    /// Closes the open menu; nothing when none is.
    static void Close();
    /// Says why something could not be done, above the open menu's page until another page is
    /// shown.
    static void ShowNotice(std::string notice);

    /// Shows a page of the buttons, read afresh; another page than the one shown drops the notice.
    void ShowPage(DevMenuPage page, int pageNumber = 0);
    DevMenuPage Page() const noexcept { return _page; }
    int PageNumber() const noexcept { return _pageNumber; }
    int PageCount() const noexcept;

protected:
    void PostInstantiate() override;

private:
    std::vector<DevMenuItem> ItemsOf(DevMenuPage page);
    void Refresh();

    DevMenuPage _page = DevMenuPage::Activities;
    int _pageNumber = 0;
    std::vector<DevMenuItem> _items;
    std::string _notice;
    std::vector<Engine::Weak<Engine::SceneObject>> _shown;
};

/// Puts the menu into the program: the key's action, the profiling overlay's start-up step.
void RegisterDevMenu();

} // namespace Client::Screens::DevMenu
