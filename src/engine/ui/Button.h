#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

/// A control that raises OnClick when tapped (pressed and released over it) or submitted.
class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> OnClick;
    /// The button's size while it is held down, as a share of its size at rest ("press-scale").
    float PressScale = 1;
    /// Clicks in code, as a tap would; nothing when not active or not interactable.
    void Press();
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

protected:
    void Read(TemplateReader& reader) override;
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    /// The local scale to go back to once the press ends; none while not pressed.
    std::optional<glm::vec3> _restScale;
};

class ToggleGroup;

/// An on/off control; its graphic (a tick) shows while it is on.
class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler, public ISubmitHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other);

    Event<bool> OnValueChanged;
    bool IsOn() const noexcept { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* CheckGraphic() const;
    void SetCheckGraphic(Graphic* graphic);
    /// Fade the tick in and out instead of switching it.
    bool FadeGraphic = true;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

protected:
    void Read(TemplateReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic(bool instant);

    bool _isOn = false;
    Weak<ToggleGroup> _group;
    Weak<Graphic> _graphic;
};

/// Keeps at most one of its toggles on; with AllowSwitchOff false, exactly one once any is.
class ToggleGroup : public Cloneable<ToggleGroup, Component> {
public:
    bool AllowSwitchOff = false;
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    /// Turns the others off because `toggle` turned on.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    /// Whether a toggle of this group may turn off now.
    bool CanSwitchOff(const Toggle& toggle) const;

protected:
    void Read(TemplateReader& reader) override;

private:
    std::vector<Weak<Toggle>> _toggles;
};

} // namespace Engine::UI
