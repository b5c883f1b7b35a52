#pragma once

#include "app/widgets/TeacherDashboardButton.h"

#include <vector>

namespace Engine::UI {
class Graphic;
}

namespace Client::UiExtensions {

class TabGroup;

/// One coloured graphic of a tab: its colour while the tab is off and while it is on.
struct ColorTransition {
    Engine::Weak<Engine::UI::Graphic> TargetGraphic;
    TeacherPlatform::FontColour NormalColor = TeacherPlatform::FontColour::White;
    TeacherPlatform::FontColour SelectedColor = TeacherPlatform::FontColour::White;
    float FadeDuration = 0.1f;

    void Reset() {}
};

/// A button that stays on once clicked; of the tabs of one group at most one is on after a
/// click. It shows its state by cross-fading the colours of the graphics its template names.
class TabControl : public Engine::Cloneable<TabControl, TeacherDashboardButton> {
public:
    TabControl() = default;
    TabControl(const TabControl& other);

    std::vector<ColorTransition> Transitions;
    bool InstantTransition = false;
    /// Raised with the new state.
    Engine::Event<bool> ValueChanged;

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void Set(bool value) { Set(value, true); }
    /// Changes the state; with `sendCallback` the tab raises ValueChanged. When the group blocks
    /// input, the change waits for the group's routine and may be skipped by it.
    void Set(bool value, bool sendCallback);
    /// Shows the state without telling this tab's listeners (the group still turns others off).
    void ToggleVisuals(bool isOn) { Set(isOn, false); }
    /// Turns the tab off without telling the group.
    void SetToDefaultState();
    /// Leaves the current group, then joins `group` when there is one.
    void SetTabGroup(TabGroup* group);

protected:
    void Read(Engine::TemplateReader& reader) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;

private:
    void Clicked();
    void UpdateDisplay(bool instant);
    /// Waits for a run of the group's blocking routine, then makes the change unless the group
    /// skipped it.
    Tech::Flow::Routine SetAfterBlock(Engine::Ref<Tech::Flow::Transient> block, Engine::Weak<TabGroup> group,
                                      bool value, bool sendCallback);

    Engine::Weak<TabGroup> _tabGroup;
    bool m_IsOn = false;
    /// The changes waiting for the group's blocking routine, as its dependants: they end with
    /// the tab, so none of them reaches a tab that is gone.
    Engine::Ref<Tech::Flow::Transient> _waitingChanges;
};

} // namespace Client::UiExtensions
