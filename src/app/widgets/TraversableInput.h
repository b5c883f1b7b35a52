#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine::UI {
class Button;
class Selectable;
} // namespace Engine::UI

namespace Client::UiExtensions {

class InputSlider;
class TeacherDashboardButton;

/// Keyboard comfort for forms on computers: Tab moves the focus along a chain of inputs, Enter
/// moves on or presses the form's final button, and an optional panel slides away from the
/// on-screen keyboard. On phones and tablets no focus moves by itself.
class TraversableInput : public Engine::Cloneable<TraversableInput, Engine::Component> {
public:
    bool SelectOnEnable = false;
    bool SubmitDoesntRequireFocus = false;
    Engine::Weak<TraversableInput> NextNode;
    Engine::Weak<Engine::UI::Button> FinalVexelButton;
    Engine::Weak<TeacherDashboardButton> FinalTeacherPlatformButton;
    Engine::Weak<InputSlider> Slider;

    void Focus();
    static void ClearAnyFocus();
    bool IsFocused() const;
    /// Off on iOS and Android builds.
    static bool AutomaticSelection();

protected:
    void OnEnable() override;
    void Update() override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;
    void Read(Engine::TemplateReader& reader) override;

private:
    /// Runs `action` unless a key action was already taken this frame.
    static bool Consume();
    void Submit();
    Engine::UI::Selectable* Field() const;

    static inline int64_t _lastFrameConsumed = -1;
    bool _wasFocused = false;
};

} // namespace Client::UiExtensions
