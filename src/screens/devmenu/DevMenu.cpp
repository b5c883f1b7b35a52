/*
 * Opens and closes the developer menu, gathers the buttons of its four pages and draws them.
 * OpenOrClose puts a screen over the others; once its layout exists, PostInstantiate wires the
 * fixed buttons and calls ShowPage, which collects a page's items and has Refresh turn one pageful
 * into buttons. A tap runs the item's action and then shows the page again if the menu is still
 * open, which is how labels follow their state. The open screen and the last page live in function
 * statics, so the static methods work without a menu at hand.
 */
#include "screens/devmenu/DevMenu.h"

#include "screens/devmenu/DebugMenuActivityItems.h"
#include "screens/devmenu/ProfilingController.h"

#include "assets/Screens.h"
#include "layouts/DevMenu.h"

#include "screens/overlay/CommonUI.h"
#include "screens/overlay/CommonUIGameWorld.h"

#include "app/widgets/TabControl.h"
#include "layouts/TeacherPlatformScene.h"
#include "teacher/platform/TeacherPlatform.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "app/startup/DebugMenuController.h"
#include "app/startup/StartupHooks.h"
#include "world/areas/AreaEntry.h"
#include "world/areas/AreaManager.h"
#include "world/data/AreaNames.h"
#include "world/data/WorldEnums.h"

#include "framework/general/Log.h"
#include "framework/scene/Screen.h"

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <boost/describe/enum.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>

namespace Client::Screens::DevMenu {

namespace {

using App::DebugMenuController;
using MenuScreen = Tech::Vexel::GenericScreen<DevMenu>;

// Held weakly, so this record does not keep a closed screen alive. Readers must allow for null and
// for a screen that is deleted but still referenced, as IsOpen does.
Engine::Weak<MenuScreen>& OpenScreen() {
    static Engine::Weak<MenuScreen> screen;
    return screen;
}

/// The menu opens again on the page it was closed on.
DevMenuPage& LastPage() {
    static DevMenuPage page = DevMenuPage::Activities;
    return page;
}

std::string OnOff(bool on) { return on ? ": on" : ": off"; }

/// The kit's soft ink for a page's title, and its berry for a notice.
constexpr Engine::Color PageTitleColour = Engine::Color::Hex(0x7b5e4d);
constexpr Engine::Color NoticeColour = Engine::Color::Hex(0xe84a6f);

const char* TitleOf(DevMenuPage page) {
    switch (page) {
    case DevMenuPage::Activities: return "Start a game as this edition does, or set what games read";
    case DevMenuPage::Areas: return "Send the child into an area";
    case DevMenuPage::Screens: return "Open a screen of this edition";
    case DevMenuPage::Switches: return "Developer switches";
    }
    // Reached only by a value outside the four enumerators.
    return "";
}

// Empty without a loaded world, which Refresh then explains in the page's title.
std::vector<DevMenuItem> AreaItems() {
    std::vector<DevMenuItem> items;
    auto* manager = Areas::AreaManager::Instance();
    if (!manager || !manager->WorldInstance())
        return items;
    // Walks the enumerators described at compile time, so a newly described area turns up without
    // a change here. An enumerator spelt A_B would get the object name dev-area-A_B and the label
    // A B.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Areas::AreaNames>>([&](auto entry) {
        Areas::AreaNames area = entry.value;
        // Areas without a default spawn point get no button, because the tap below sends the child
        // to exactly that point.
        if (area == Areas::AreaNames::Undefined || !Areas::DefaultSpawnPoint(area))
            return;
        std::string label = entry.name;
        std::replace(label.begin(), label.end(), '_', ' ');
        items.push_back({std::string("dev-area-") + entry.name, label, [area] {
                             DevMenu::Close();
                             Areas::AreaManager::EnterArea(area, Areas::DefaultSpawnPoint(area),
                                                           Areas::Transitions::TransitionType::CircleFade,
                                                           true);
                         }});
    });
    return items;
}

std::vector<DevMenuItem> ScreenItems() {
    std::vector<DevMenuItem> items;
    auto* overlay = Common::CommonUI::Instance();
    // Casting a null overlay gives null, so a non-null world also means that there is an overlay.
    auto* world = dynamic_cast<Common::CommonUIGameWorld*>(overlay);
    // Each opens as its button on the overlay would open it, once the menu has gone.
    auto through = [](std::string name, std::string label, std::function<void(Common::CommonUI&)> open) {
        // Wraps an opener so that the menu closes first and the overlay is fetched at the tap. No
        // overlay pointer is kept in the item, so one replaced in the meantime is not touched.
        return DevMenuItem{std::move(name), std::move(label), [open = std::move(open)] {
                               DevMenu::Close();
                               if (auto* ui = Common::CommonUI::Instance())
                                   open(*ui);
                           }};
    };
    if (world) {
        items.push_back(through("dev-screen-worldmap", "World map", [](Common::CommonUI& ui) {
            // Cast again because the overlay found at the tap need not be of the kind seen when
            // the list was built; with another kind the tap only closes the menu.
            if (auto* w = dynamic_cast<Common::CommonUIGameWorld*>(&ui))
                w->OpenWorldMap();
        }));
        items.push_back(through("dev-screen-stickers", "Sticker book", [](Common::CommonUI& ui) {
            if (auto* w = dynamic_cast<Common::CommonUIGameWorld*>(&ui))
                w->OpenStickerBook();
        }));
        // The parents' area is reached through the report's question to the grown-up, as it is
        // in play: the menu opens no way around it.
        items.push_back(through("dev-screen-report", "Mini report", [](Common::CommonUI& ui) {
            if (auto* w = dynamic_cast<Common::CommonUIGameWorld*>(&ui))
                w->OpenMiniReport();
        }));
    }
    // The teacher's screen opens its sections as its side bar's tabs do, between lessons.
    using Teacher::Platform::TeacherPlatform;
    // The member argument is a pointer to one of the layout's tab fields. It is applied to the
    // layout found at the tap, so the item holds no pointer to a tab control that may have gone.
    auto tab = [](std::string name, std::string label, auto member) {
        return DevMenuItem{std::move(name), std::move(label), [member] {
                               DevMenu::Close();
                               auto* platform = TeacherPlatform::Instance();
                               if (!platform || !platform->SceneLayout)
                                   return;
                               // Raising the tab's own click event runs the handlers a real press
                               // would run, so the section opens by the same path.
                               if (auto* control = ((*platform->SceneLayout).*member).Get())
                                   control->OnClick.Raise();
                           }};
    };
    if (auto* platform = TeacherPlatform::Instance();
        platform && platform->SceneLayout && !TeacherPlatform::IsRunningLessonPlay()) {
        using Layout = TeacherPlatform::Layout;
        items.push_back(tab("dev-screen-courses", "Courses", &Layout::HomeTabControl));
        items.push_back(tab("dev-screen-teacher-settings", "Settings", &Layout::SettingsTabControl));
    }
    // Asked once, while the list is built: the in-game menu is offered only if an activity is
    // current and that menu exists.
    const bool running = Activities::ActivityManager::IsInitialised() &&
                         Activities::ActivityManager::Instance().Current.Lock();
    if (overlay && running && Common::CommonUI::Menus().InGameMenu)
        items.push_back(
            through("dev-screen-ingame", "Game's menu", [](Common::CommonUI& ui) { ui.OpenInGameMenu(); }));
    if (overlay && Common::CommonUI::Menus().MainMenu)
        items.push_back(
            through("dev-screen-settings", "Settings", [](Common::CommonUI& ui) { ui.OpenMainMenu(); }));
    return items;
}

// The state is written into the label when the list is built, so a flipped switch reads correctly
// only after the page is shown again.
std::vector<DevMenuItem> SwitchItems() {
    std::vector<DevMenuItem> items;
    items.push_back(
        {"dev-debug-mic", "UseDebugMic" + OnOff(DebugMenuController::UseDebugSpeechText),
         [] { DebugMenuController::UseDebugSpeechText = !DebugMenuController::UseDebugSpeechText; }, true});
    // Without a controller SetShown would do nothing, so the switch is left out.
    if (ProfilingController::Exists())
        items.push_back({"dev-profiling", "Profiling" + OnOff(ProfilingController::Shown()),
                         [] { ProfilingController::SetShown(!ProfilingController::Shown()); }, true});
    return items;
}

} // namespace

DevMenu::DevMenu(Tech::Vexel::Scope& scope) : CanvasLayoutWrapper(scope) {}
DevMenu::DevMenu(const DevMenu& other) : CanvasLayoutWrapper(other) {}
DevMenu::~DevMenu() = default;

std::optional<Tech::Vexel::Assets::AssetKey> DevMenu::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::DevMenu::DevMenu);
}

bool DevMenu::IsOpen() {
    auto* screen = OpenScreen().Get();
    return screen && !screen->IsDeleted();
}

void DevMenu::Close() {
    auto* screen = OpenScreen().Get();
    // Forgotten before the screen is removed, so that IsOpen is already false for whatever runs
    // during the removal, and the tapped button's handler does not show the page again.
    OpenScreen().Reset();
    // Cleared before the early return, so the input flag is released even when the screen has
    // already gone.
    DebugMenuController::SetHasInput(false);
    if (!screen || screen->IsDeleted())
        return;
    // A screen the manager owns has to leave through the manager; otherwise it is deleted
    // directly.
    if (Tech::Vexel::ScreenManager::Owns(*screen))
        Tech::Vexel::ScreenManager::Remove(*screen);
    else
        screen->Delete();
}

void DevMenu::ShowNotice(std::string notice) {
    auto* screen = OpenScreen().Get();
    auto* menu = screen && !screen->IsDeleted() ? screen->GetPhysical() : nullptr;
    // A notice that arrives before the menu has its layout is dropped, not kept for later.
    if (!menu || menu->IsDeleted() || !menu->_layout)
        return;
    menu->_notice = std::move(notice);
    // Redraws from the items already held, without reading the page afresh.
    menu->Refresh();
}

void DevMenu::OpenOrClose() {
    if (IsOpen()) {
        Close();
        return;
    }
    auto screen = Engine::New<MenuScreen>(true);
    OpenScreen() = Engine::Weak<MenuScreen>(screen.Get());
    screen->Deleted.Add([](Tech::Flow::Transient& gone) {
        // Covers a screen deleted by something other than Close. If another menu has been opened
        // by then, the record points to that one and its hold on the input is left alone.
        if (OpenScreen().Get() == &gone || !OpenScreen().Get())
            DebugMenuController::SetHasInput(false);
    });
    DebugMenuController::SetHasInput(true);
    Tech::Vexel::ScreenManager::Overlay(*screen);
}

int DevMenu::PageCount() const noexcept {
    // Rounds up and never goes below one: 41 items give (41 + 19) / 20 = 3 pages, and no items
    // give 0, raised to 1, so the clamp in ShowPage always has a valid range.
    return std::max(1, static_cast<int>((_items.size() + ItemsPerPage - 1) / ItemsPerPage));
}

void DevMenu::PostInstantiate() {
    CanvasLayoutWrapper::PostInstantiate();
    SceneNode().SetAsLastSibling();
    const auto& layout = GetLayout();
    layout.CloseButton->OnClick.Add(this, [] { Close(); });
    layout.ActivitiesTab->OnClick.Add(this, [this] { ShowPage(DevMenuPage::Activities); });
    layout.AreasTab->OnClick.Add(this, [this] { ShowPage(DevMenuPage::Areas); });
    layout.ScreensTab->OnClick.Add(this, [this] { ShowPage(DevMenuPage::Screens); });
    layout.SwitchesTab->OnClick.Add(this, [this] { ShowPage(DevMenuPage::Switches); });
    // The number may step out of range here, as ShowPage clamps it.
    layout.PreviousPage->OnClick.Add(this, [this] { ShowPage(_page, _pageNumber - 1); });
    layout.NextPage->OnClick.Add(this, [this] { ShowPage(_page, _pageNumber + 1); });
    if (auto* field = layout.SpeechField.Get()) {
        // Filled without notifying, so that showing the stored text does not count as an edit.
        field->SetTextWithoutNotify(DebugMenuController::CurrentSpeechText);
        field->OnValueChanged.Add(
            this, [](const std::string& text) { DebugMenuController::CurrentSpeechText = text; });
    }
    // Only the kind of page is remembered, not the number within it, so a reopened menu starts at
    // the first pageful.
    _page = LastPage();
    ShowPage(_page);
}

std::vector<DevMenuItem> DevMenu::ItemsOf(DevMenuPage page) {
    switch (page) {
    case DevMenuPage::Activities: return DebugMenuActivityItems::Items();
    case DevMenuPage::Areas: return AreaItems();
    case DevMenuPage::Screens: return ScreenItems();
    case DevMenuPage::Switches: return SwitchItems();
    }
    return {};
}

void DevMenu::ShowPage(DevMenuPage page, int pageNumber) {
    if (IsDeleted() || !_layout)
        return;
    // Has to compare before _page is overwritten. Turning pages or showing the same page again
    // keeps the notice, so the reason for a refused start survives the redraw that follows the
    // tap.
    if (page != _page)
        _notice.clear();
    _page = page;
    LastPage() = page;
    _items = ItemsOf(page);
    // Has to follow the new items, since PageCount reads them. If a list shrinks from 41 to 20
    // items while number 2 is shown, the range becomes 0 to 0 and the first pageful appears.
    _pageNumber = std::clamp(pageNumber, 0, PageCount() - 1);
    Refresh();
}

void DevMenu::Refresh() {
    const auto& layout = GetLayout();
    // The references are weak, so buttons that have already gone are passed over.
    for (auto& shown : _shown)
        if (auto* object = shown.Get())
            Engine::SceneObject::Destroy(*object);
    _shown.clear();

    std::string title = TitleOf(_page);
    // A notice outranks the text for an empty page, which outranks the page's usual title.
    if (!_notice.empty())
        title = _notice;
    else if (_items.empty())
        title = _page == DevMenuPage::Areas ? "This edition has no world to walk in"
                                            : "Nothing to show here in this edition";
    layout.PageTitle->SetText(title);
    layout.PageTitle->SetColor(_notice.empty() ? PageTitleColour : NoticeColour);
    // The page shown is the tab that cannot be pressed.
    layout.ActivitiesTab->SetInteractable(_page != DevMenuPage::Activities);
    layout.AreasTab->SetInteractable(_page != DevMenuPage::Areas);
    layout.ScreensTab->SetInteractable(_page != DevMenuPage::Screens);
    layout.SwitchesTab->SetInteractable(_page != DevMenuPage::Switches);
    layout.Speech->SetActive(_page == DevMenuPage::Switches);
    layout.PageNumber->SetText(std::to_string(_pageNumber + 1) + " / " + std::to_string(PageCount()));
    layout.PreviousPage->SetInteractable(_pageNumber > 0);
    layout.NextPage->SetInteractable(_pageNumber + 1 < PageCount());

    // For number 2 of 41 items this is 40, so the loop makes a single button; an empty list makes
    // none.
    const size_t first = static_cast<size_t>(_pageNumber) * ItemsPerPage;
    for (size_t i = first; i < _items.size() && i < first + ItemsPerPage; ++i) {
        const auto& item = _items[i];
        auto& master = item.IsSwitch ? *layout.SwitchButton.Get() : *layout.ItemButton.Get();
        auto object = Engine::SceneObject::Instantiate(master, layout.Items.Get());
        object->SetName(item.Name);
        // The copy is switched on whatever state its master is in.
        object->SetActive(true);
        if (auto* label = object->GetComponentInChildren<Engine::UI::UIText>())
            label->SetText(item.Label);
        if (auto* button = object->GetComponent<Engine::UI::Button>()) {
            // Copied because item refers into _items, which ShowPage replaces while the button's
            // handler is still running.
            auto action = item.Action;
            button->OnClick.Add(this, [this, action] {
                action();
                // A switch shows its new state; a start has closed the menu.
                if (!IsDeleted() && IsOpen())
                    ShowPage(_page, _pageNumber);
            });
        }
        _shown.emplace_back(object.Get());
    }
    // The buttons stand in their places at once, for a tap in the same frame.
    if (auto* rect = layout.Items->GetComponent<Engine::UI::RectTransform>())
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Has to run before the menu can be opened through the controller, as this fills the function it
// calls. The profiling controller is made only when the start-up step runs; until then the
// switches page offers no profiling.
void RegisterDevMenu() {
    DebugMenuController::OpenOrClose() = [] { DevMenu::OpenOrClose(); };
    App::StartupHooks::RegisterAction(App::StartupHooks::ProfilingController,
                                      [] { ProfilingController::New(); });
}

} // namespace Client::Screens::DevMenu
