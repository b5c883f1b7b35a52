/*
 * Keeps a tab's on/off state in step with its group, its listeners and its colours. Clicks and
 * outside calls meet in Set, which either changes the state at once or, when the group has a
 * BlockInput routine, queues SetAfterBlock to call Set again once that routine ends. UpdateDisplay
 * derives the look from m_IsOn alone, so it can be repeated at will. The tab registers with its
 * group on enable.
 */
#include "app/widgets/TabControl.h"

#include "app/widgets/PaletteField.h"
#include "app/widgets/TabGroup.h"

#include "framework/flow/Coroutine.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

namespace Client::UiExtensions {

// Listeners of ValueChanged and waiting changes are not copied: they stay with the source tab,
// while the copy starts with neither.
TabControl::TabControl(const TabControl& other)
    : Cloneable(other), Transitions(other.Transitions), InstantTransition(other.InstantTransition),
      _tabGroup(other._tabGroup), m_IsOn(other.m_IsOn) {}

void TabControl::Read(Engine::TemplateReader& reader) {
    TeacherDashboardButton::Read(reader);
    using namespace Engine::JsonFields;
    m_IsOn = Bool(reader, "on", m_IsOn);
    InstantTransition = Bool(reader, "instant", InstantTransition);
    reader.Reference("group", _tabGroup);
    const auto& json = reader.Json();
    // Without the key the present transitions stay; an empty list clears them.
    if (!json.contains("transitions"))
        return;
    if (!json["transitions"].is_array())
        reader.Fail("a tab's \"transitions\" is a list");
    const auto& entries = json["transitions"];
    // Sized first: the references below keep the addresses of the entries' graphics.
    Transitions.assign(entries.size(), ColorTransition{});
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        if (!entry.is_object() || !entry.contains("graphic"))
            reader.Fail("a tab's transition names its \"graphic\"");
        auto& transition = Transitions[i];
        transition.NormalColor = PaletteField(reader, entry, "normal", transition.NormalColor);
        transition.SelectedColor = PaletteField(reader, entry, "selected", transition.SelectedColor);
        if (entry.contains("fade"))
            transition.FadeDuration = entry["fade"].get<float>();
        reader.ReferenceAt(entry["graphic"], transition.TargetGraphic);
    }
}

void TabControl::RemapReferences(Engine::ReferenceRemap& remap) {
    TeacherDashboardButton::RemapReferences(remap);
    remap(_tabGroup);
    for (auto& transition : Transitions)
        remap(transition.TargetGraphic);
}

void TabControl::Awake() {
    OnClick.Add([this] { Clicked(); });
    TeacherDashboardButton::Awake();
}

void TabControl::OnEnable() {
    TeacherDashboardButton::OnEnable();
    // Passing the present group back in leaves it and joins it again, which is how a group named
    // by the template gets to know this tab.
    SetTabGroup(_tabGroup.Get());
    UpdateDisplay(true);
}

// A state set between OnEnable and Start is shown here without its fade.
void TabControl::Start() { UpdateDisplay(true); }

void TabControl::Clicked() {
    // A click never turns a tab off: the tab that is on is set on again, which turns the
    // others of its group off once more.
    if (m_IsOn || IsActiveAndEnabled())
        Set(true, true);
}

void TabControl::Set(bool value, bool sendCallback) {
    TabGroup* group = _tabGroup.Get();
    if (group != nullptr && group->BlockInput) {
        // The blocking routine is the group's: it runs to its end even when this tab goes.
        auto block = Engine::New<Tech::Flow::Coroutine>(group->BlockInput, "tab block");
        if (!_waitingChanges)
            _waitingChanges = Engine::New<Tech::Flow::Transient>("tab changes");
        // The group is passed weakly, since it may be destroyed while the change waits.
        _waitingChanges->NewCoroutine(&TabControl::SetAfterBlock, this,
                                      Engine::Ref<Tech::Flow::Transient>(block),
                                      Engine::Weak<TabGroup>(group), value, sendCallback);
        return;
    }
    // Stored before anyone is told, so the group and the listeners already see the new state. The
    // group hears only of tabs turning on.
    m_IsOn = value;
    if (group != nullptr && m_IsOn)
        group->NotifyTabControlOn(this);
    if (sendCallback)
        ValueChanged.Raise(m_IsOn);
    // Comes last and reads m_IsOn afresh, so if a listener changes the state again, the final one
    // is shown.
    UpdateDisplay(false);
}

Tech::Flow::Routine TabControl::SetAfterBlock(Engine::Ref<Tech::Flow::Transient> block,
                                              Engine::Weak<TabGroup> group, bool value, bool sendCallback) {
    co_yield block;
    TabGroup* owner = group.Get();
    // With the group gone the waiting change is dropped, and the tab keeps its state.
    if (owner == nullptr)
        co_return;
    if (!owner->SkipTabChange)
        Set(value, sendCallback);
    // A skip covers one change: the flag is cleared whether or not it was used.
    owner->SkipTabChange = false;
}

void TabControl::OnDestroy() {
    // The waiting routines run on this tab, so they are ended before the base class tears down.
    if (_waitingChanges)
        _waitingChanges->Delete();
    TeacherDashboardButton::OnDestroy();
}

// Bypasses Set, so BlockInput does not delay it, and listeners are told even when the tab was
// already off.
void TabControl::SetToDefaultState() {
    m_IsOn = false;
    ValueChanged.Raise(false);
    UpdateDisplay(true);
}

void TabControl::SetTabGroup(TabGroup* group) {
    // The old group is left first, so the tab is never registered with two; a null group leaves it
    // on its own.
    if (TabGroup* current = _tabGroup.Get())
        current->UnregisterTabControl(this);
    _tabGroup = Engine::Weak<TabGroup>(group);
    if (group != nullptr)
        group->RegisterTabControl(this);
}

void TabControl::UpdateDisplay(bool instant) {
    // Kept current even for an inactive tab; its colours wait for OnEnable, which applies them at
    // once.
    DisableDownStateImage = m_IsOn;
    if (OwnerOrNull() == nullptr || !Owner().ActiveInHierarchy())
        return;
    for (const auto& transition : Transitions) {
        Engine::UI::Graphic* graphic = transition.TargetGraphic.Get();
        if (graphic == nullptr)
            continue;
        auto colour = TeacherPlatform::TeacherPlatformColours::GetColor(m_IsOn ? transition.SelectedColor
                                                                               : transition.NormalColor);
        // Either flag drops the fade: the caller's for this one update, the tab's own for each of
        // them.
        float duration = instant || InstantTransition ? 0.0f : transition.FadeDuration;
        graphic->CrossFadeColor(colour, duration, true, true);
    }
}

} // namespace Client::UiExtensions
