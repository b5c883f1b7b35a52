/*
 * Links form inputs into a chain that the keyboard can walk, and submits the form at its end. Each
 * frame an input compares its focus with that of the frame before, tells its slider about a
 * change, and reacts to Tab and Enter. One frame stamp shared by all inputs lets a single key
 * press do only one thing. Where automatic selection is off, focus is neither moved nor cleared
 * from here, though Enter can still press a final button.
 */
#include "app/widgets/TraversableInput.h"

#include "app/widgets/InputSlider.h"
#include "app/widgets/TeacherDashboardButton.h"

#include "app/config/WrenfoldApp.h"

#include "engine/input/Input.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace Client::UiExtensions {

using Engine::KeyCode;
using Engine::UI::EventSystem;
using Engine::UI::InputField;

// With no build manifest the build is treated as a computer's, and focus moves by itself.
bool TraversableInput::AutomaticSelection() {
    const auto& manifest = Client::Config::WrenfoldApp::BuildManifest;
    if (!manifest)
        return true;
    return manifest->Platform != Client::BuildPlatform::iOS &&
           manifest->Platform != Client::BuildPlatform::Android;
}

// Returns true to the first caller in a frame and false to later ones. In frame 42 the first call
// stores 42; a second finds 42 >= 42 and is refused. Without this, an input that has just received
// focus could see the same Tab still down in its own Update and pass the focus on again.
bool TraversableInput::Consume() {
    const int64_t frame = Engine::Time::FrameCount();
    if (_lastFrameConsumed >= frame)
        return false;
    _lastFrameConsumed = frame;
    return true;
}

Engine::UI::Selectable* TraversableInput::Field() const {
    return Owner().GetComponentInChildren<Engine::UI::Selectable>();
}

bool TraversableInput::IsFocused() const {
    auto* events = EventSystem::Current();
    return events && events->CurrentSelectedGameObject() == &Owner();
}

void TraversableInput::OnEnable() {
    if (SelectOnEnable && AutomaticSelection())
        Focus();
}

void TraversableInput::Update() {
    const bool automatic = AutomaticSelection();
    if (auto* field = dynamic_cast<InputField*>(Field()); field && automatic) {
        auto* events = EventSystem::Current();
        // The field can be selected in the event system without being ready for typing; this
        // activates it.
        if (events && events->CurrentSelectedGameObject() == &field->Owner() && !field->IsFocused())
            field->ActivateInputField();
    }
    const bool focused = IsFocused();
    // Consume stands last because it uses up the frame's one action; it must not run unless the
    // other conditions hold.
    if (focused && NextNode.Get() && Engine::Input::GetKeyDown(KeyCode::Tab) && automatic && Consume())
        NextNode.Get()->Focus();
    // A frame in which focus is lost or gained ends here or in the next block, so Enter is not
    // looked at until the following frame.
    if (_wasFocused && !focused) {
        if (auto* slider = Slider.Get())
            slider->InputLostFocus();
        _wasFocused = false;
        return;
    }
    if (!_wasFocused && focused) {
        if (auto* slider = Slider.Get())
            slider->InputFocused();
        _wasFocused = true;
        return;
    }
    if ((focused || SubmitDoesntRequireFocus) &&
        (Engine::Input::GetKeyDown(KeyCode::Return) || Engine::Input::GetKeyDown(KeyCode::KeypadEnter)))
        Submit();
}

// The styled button comes before the plain one, and the next input is used only when neither
// exists. If the frame's action is already taken, nothing happens; there is no falling through to
// the next choice.
void TraversableInput::Submit() {
    if (auto* styled = FinalTeacherPlatformButton.Get()) {
        if (Consume()) {
            // Focus is dropped before the press, so the button's handlers run with the field
            // already deactivated.
            ClearAnyFocus();
            styled->Press();
        }
    } else if (auto* button = FinalVexelButton.Get()) {
        if (Consume()) {
            ClearAnyFocus();
            button->OnClick.Raise();
        }
    } else if (auto* next = NextNode.Get(); next && AutomaticSelection()) {
        if (Consume())
            next->Focus();
    }
}

void TraversableInput::Focus() {
    // Set in advance because the slider is told directly below; Update then sees no gain of focus
    // and does not tell it a second time.
    _wasFocused = true;
    if (!AutomaticSelection())
        return;
    auto* selectable = Field();
    if (selectable == nullptr)
        return;
    selectable->Select();
    if (auto* field = dynamic_cast<InputField*>(selectable))
        field->ActivateInputField();
    if (auto* events = EventSystem::Current())
        events->SetSelectedGameObject(&selectable->Owner());
    if (auto* slider = Slider.Get())
        slider->InputFocused();
}

// Works on whatever the event system has selected, not just on inputs of this chain. The selection
// is cleared even when it holds no input field.
void TraversableInput::ClearAnyFocus() {
    if (!AutomaticSelection())
        return;
    auto* events = EventSystem::Current();
    if (events == nullptr)
        return;
    auto* selected = events->CurrentSelectedGameObject();
    if (selected == nullptr)
        return;
    if (auto* field = dynamic_cast<InputField*>(selected->GetComponentInChildren<Engine::UI::Selectable>())) {
        field->DeactivateInputField();
        // Switching it off and on again refreshes its look.
        field->SetInteractable(false);
        field->SetInteractable(true);
    }
    events->SetSelectedGameObject(nullptr);
}

// The chain, buttons and slider are references to other objects, so each has to be remapped for a
// copy to use its own counterparts.
void TraversableInput::RemapReferences(Engine::ReferenceRemap& remap) {
    remap(NextNode);
    remap(FinalVexelButton);
    remap(FinalTeacherPlatformButton);
    remap(Slider);
}

void TraversableInput::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    SelectOnEnable = Bool(reader, "select-on-enable", SelectOnEnable);
    SubmitDoesntRequireFocus = Bool(reader, "submit-without-focus", SubmitDoesntRequireFocus);
    reader.Reference("next", NextNode);
    reader.Reference("final-button", FinalVexelButton);
    reader.Reference("final-styled-button", FinalTeacherPlatformButton);
    reader.Reference("slider", Slider);
}

} // namespace Client::UiExtensions
