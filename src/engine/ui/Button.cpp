/*
 * Implements clickable controls: a button that raises an event, a toggle that flips a state, and a
 * group that coordinates toggles. Pointer clicks and submits pass the same active and interactable
 * checks before they act. An enabled toggle registers with its group and leaves it when disabled;
 * turning one on makes the group turn the others off before the toggle raises its own event. The
 * group holds weak references, so it does not keep toggles alive.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    OnClick.Raise();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.Button != PointerButton::Left)
        return;
    Press();
}

// The scale changes at once, whatever `instant` says. Leaving the pressed state depends on the
// stored rest scale and not on PressScale, so the size comes back even if PressScale was set to 1
// during the press.
void Button::DoStateTransition(SelectionState state, bool instant) {
    Selectable::DoStateTransition(state, instant);
    Transform& transform = Owner().GetTransform();
    if (state == SelectionState::Pressed && PressScale != 1) {
        // Captured only on the first of several pressed transitions: with a PressScale of 0.9, a
        // second one gives 0.9 again and not 0.81.
        if (!_restScale)
            _restScale = transform.LocalScale();
        transform.SetLocalScale(*_restScale * PressScale);
    } else if (state != SelectionState::Pressed && _restScale) {
        transform.SetLocalScale(*_restScale);
        _restScale.reset();
    }
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // Checked again because a click handler may have disabled the button.
    if (IsActiveAndEnabled() && IsInteractable())
        DoStateTransition(SelectionState::Pressed, false);
}

// Listeners of OnValueChanged are not copied. The copy refers to the source's group but is not
// registered there until it is enabled.
Toggle::Toggle(const Toggle& other)
    : Cloneable(other), FadeGraphic(other.FadeGraphic), _isOn(other._isOn), _group(other._group),
      _graphic(other._graphic) {}

void Toggle::RemapReferences(ReferenceRemap& remap) {
    Selectable::RemapReferences(remap);
    remap(_group);
    remap(_graphic);
}

Graphic* Toggle::CheckGraphic() const { return _graphic.Get(); }

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _graphic = Weak<Graphic>(graphic);
    ShowGraphic(true);
}

// An inactive toggle only stores the group; OnEnable registers it later. Joining while on turns
// the group's other toggles off. Null just leaves the old group.
void Toggle::SetGroup(ToggleGroup* group) {
    if (auto* old = _group.Get())
        old->UnregisterToggle(*this);
    _group = Weak<ToggleGroup>(group);
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (_isOn)
            group->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn)
        return;
    ToggleGroup* group = _group.Get();
    // Only an active toggle is held to the group's rule; an inactive one can be turned off freely.
    if (!on && group && IsActiveAndEnabled() && !group->CanSwitchOff(*this))
        return;
    // The state is set before the group is told, so handlers of the toggles being turned off
    // already see this one on. With A on, turning B on raises A's event with false first, then B's
    // with true.
    _isOn = on;
    if (on && group && IsActiveAndEnabled())
        group->NotifyToggleOn(*this, notify);
    ShowGraphic(false);
    if (notify)
        OnValueChanged.Raise(_isOn);
}

void Toggle::ShowGraphic(bool instant) {
    Graphic* graphic = _graphic.Get();
    if (!graphic)
        return;
    if (FadeGraphic && !instant)
        graphic->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, 0.1f, true);
    else
        graphic->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, 0, true);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.Button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable())
        return;
    // In a group that does not allow switching off, a click on the only toggle that is on changes
    // nothing and raises no event.
    SetIsOn(!_isOn);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (IsActiveAndEnabled() && IsInteractable())
        SetIsOn(!_isOn);
}

// If several toggles of a group start out on, the one enabled last wins. The graphic is set last,
// without a fade, to match the resulting state.
void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (auto* group = _group.Get()) {
        group->RegisterToggle(*this);
        if (_isOn)
            group->NotifyToggleOn(*this);
    }
    ShowGraphic(true);
}

void Toggle::OnDisable() {
    if (auto* group = _group.Get())
        group->UnregisterToggle(*this);
    Selectable::OnDisable();
}

// Registering twice is harmless, since both SetGroup and OnEnable may do it.
void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const auto& weak : _toggles) {
        if (weak.Get() == &toggle)
            return;
    }
    _toggles.push_back(Weak<Toggle>(&toggle));
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Weak<Toggle>& t) { return !t.IsAlive() || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Iterates over a copy because value handlers may add or remove toggles of this group.
    auto toggles = _toggles;
    for (const auto& weak : toggles) {
        Toggle* other = weak.Get();
        if (!other || other == &toggle || !other->IsOn())
            continue;
        // Turning others off is always allowed: one is on.
        bool previous = AllowSwitchOff;
        AllowSwitchOff = true;
        if (notify)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
        AllowSwitchOff = previous;
    }
}

bool ToggleGroup::CanSwitchOff(const Toggle& toggle) const {
    if (AllowSwitchOff)
        return true;
    for (const auto& weak : _toggles) {
        if (Toggle* other = weak.Get(); other && other != &toggle && other->IsOn())
            return true;
    }
    return false;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& weak : _toggles) {
        if (Toggle* toggle = weak.Get(); toggle && toggle->IsOn())
            on.push_back(toggle);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool previous = AllowSwitchOff;
    // Without this, a strict group would refuse to turn off its last toggle. The group is left
    // with none on.
    AllowSwitchOff = true;
    for (auto* toggle : ActiveToggles()) {
        if (notify)
            toggle->SetIsOn(false);
        else
            toggle->SetIsOnWithoutNotify(false);
    }
    AllowSwitchOff = previous;
}

} // namespace Engine::UI
