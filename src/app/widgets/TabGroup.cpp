/*
 * Keeps the tabs of a bar as weak handles and sees that a tab turning on turns the others off.
 * Tabs join and leave by registering and unregistering, and a change to the list lays the tab
 * heights out again. A tab that turns on reports to the group, which then switches the others off
 * through their own Set. While a blocking routine or the skip flag is set, such a report does
 * nothing.
 */
#include "app/widgets/TabGroup.h"

#include "app/widgets/TabControl.h"

#include "engine/core/Errors.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::UiExtensions {

namespace {
bool Holds(const std::vector<Engine::Weak<TabControl>>& tabs, const TabControl* tab) {
    return std::any_of(tabs.begin(), tabs.end(), [tab](const auto& held) { return held.Get() == tab; });
}
} // namespace

// A null or already registered tab leaves the list as it is, though the heights are still laid out
// again.
void TabGroup::RegisterTabControl(TabControl* toggle) {
    if (toggle != nullptr && !Holds(_tabControls, toggle))
        _tabControls.emplace_back(toggle);
    Refresh();
}

void TabGroup::UnregisterTabControl(TabControl* toggle) {
    auto it = std::find_if(_tabControls.begin(), _tabControls.end(),
                           [toggle](const auto& held) { return held.Get() == toggle; });
    if (it == _tabControls.end())
        return;
    _tabControls.erase(it);
    Refresh();
}

void TabGroup::NotifyTabControlOn(TabControl* toggle) {
    // This comes before the membership check, so a blocked group does not throw for a stranger
    // either.
    if (BlockInput || SkipTabChange)
        return;
    if (toggle == nullptr || !Holds(_tabControls, toggle))
        throw Engine::InvalidArgumentError("TabControl " + (toggle ? toggle->Name() : "null") +
                                           " is not part of TabGroup " + Name());
    // A copy: a listener may move a tab to another group while the others are turned off.
    auto tabs = _tabControls;
    for (const auto& tab : tabs)
        if (TabControl* other = tab.Get(); other != nullptr && other != toggle)
            other->Set(false, true);
}

bool TabGroup::HasTabActive() const {
    return std::any_of(_tabControls.begin(), _tabControls.end(),
                       [](const auto& tab) { return tab.Get() && tab.Get()->isOn(); });
}

TabControl& TabGroup::ActiveToggle() const {
    // Registration order decides if several tabs are on.
    for (const auto& tab : _tabControls)
        if (tab.Get() && tab.Get()->isOn())
            return *tab.Get();
    throw Engine::InvalidOperationError("TabGroup " + Name() + " has no tab that is on");
}

void TabGroup::DisableAllControls() {
    // A copy, so a tab that registers or unregisters while it is reset cannot invalidate this
    // loop.
    auto tabs = _tabControls;
    for (const auto& tab : tabs)
        if (TabControl* control = tab.Get())
            control->SetToDefaultState();
}

void TabGroup::Refresh() {
    if (!ShouldFitTabsToSizeVertically || _tabControls.empty())
        return;
    auto* rect = dynamic_cast<Engine::UI::RectTransform*>(&GetTransform());
    if (rect == nullptr)
        return;
    // Four tabs in a group 200 high get 50 each. The empty check above keeps the divisor from
    // being zero.
    float height = rect->GetRect().height / float(_tabControls.size());
    for (const auto& tab : _tabControls)
        if (TabControl* control = tab.Get())
            if (auto* tabRect = dynamic_cast<Engine::UI::RectTransform*>(&control->GetTransform()))
                tabRect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, height);
}

void TabGroup::Read(Engine::TemplateReader& reader) {
    ShouldFitTabsToSizeVertically =
        Engine::JsonFields::Bool(reader, "fit-tabs-vertically", ShouldFitTabsToSizeVertically);
}

} // namespace Client::UiExtensions
