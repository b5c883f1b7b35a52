/*
 * Drives a two-state switch whose handle is a scrollbar value and whose track is a tinted image.
 * Taps and callers both go through SetState, which records the value, tells listeners if asked,
 * and then has Show set the look at once or start two lerps. Show stops the lerps of the previous
 * change first, so that two changes never pull at the same handle or fill.
 */
#include "app/widgets/ToggleSwitch.h"

#include "app/widgets/EventRelays.h"

#include "framework/animation/Lerper.h"
#include "framework/scene/Scope.h"

#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"

#include <cmath>

namespace Client::UIs {

using Tech::Vexel::Lerps::Lerper;

// If the template's pointer relay is absent, taps do nothing but SetState still works. The
// starting value is set without animation or event.
ToggleSwitch::ToggleSwitch(Tech::Vexel::Scope& scope, Engine::SceneObject& rootObject, bool startingValue)
    : _scope(&scope), _layout(rootObject) {
    if (auto* relay = _layout.ScenescriptListener.Get())
        _pointerUp =
            relay->PointerUp.Add([this](Engine::UI::PointerEventData&) { SetState(!IsOn, true, true); });
    SetState(startingValue, false, false);
}

// The tap handler holds a plain pointer to this switch, so it has to be removed before the switch
// is freed.
ToggleSwitch::~ToggleSwitch() {
    if (auto* relay = _layout.ScenescriptListener.Get(); relay && _pointerUp)
        relay->PointerUp.Remove(*_pointerUp);
}

// The value is not compared with the old one, so setting the same state again still raises the
// event when asked. Listeners run before the look changes but already read the new IsOn.
void ToggleSwitch::SetState(bool value, bool animate, bool invokeAction) {
    IsOn = value;
    if (invokeAction)
        ValueChanged.Raise(value);
    if (value)
        SetOn(animate);
    else
        SetOff(animate);
}

void ToggleSwitch::SetOn(bool animate) { Show(1, OnColour, animate); }

void ToggleSwitch::SetOff(bool animate) { Show(0, OffColour, animate); }

// The handle runs from 0 for off to 1 for on. If the scope is gone there is nothing to run an
// animation in, and the switch jumps straight to its end state.
void ToggleSwitch::Show(float handle, Engine::Color colour, bool animate) {
    StopAnimations();
    Tech::Vexel::Scope* scope = _scope.Get();
    if (!animate || scope == nullptr) {
        SetHandleXPosition(handle);
        SetBackgroundFillColour(colour);
        return;
    }
    scope->NewCoroutine(&ToggleSwitch::AnimateHandle, this, handle);
    scope->NewCoroutine(&ToggleSwitch::AnimateBackgroundFillColour, this, colour);
}

void ToggleSwitch::StopAnimations() {
    // A routine waiting on its lerp ends with it.
    if (_handleAnimation && !_handleAnimation->IsDeleted())
        _handleAnimation->Delete();
    if (_colourAnimation && !_colourAnimation->IsDeleted())
        _colourAnimation->Delete();
    // Cleared so that a later change doesn't look at lerps that have already ended.
    _handleAnimation = nullptr;
    _colourAnimation = nullptr;
}

void ToggleSwitch::SetHandleXPosition(float value) {
    if (auto* slider = _layout.Slider.Get())
        slider->SetValue(value);
}

void ToggleSwitch::SetBackgroundFillColour(Engine::Color colour) {
    if (auto* fill = _layout.BackgroundFillImage.Get())
        fill->SetColor(colour);
}

// Starts from wherever the handle stands, so a change made mid-slide continues without a jump.
Tech::Flow::Routine ToggleSwitch::AnimateHandle(float destination) {
    auto* slider = _layout.Slider.Get();
    float current = slider ? slider->Value() : destination;
    // A half-way handle goes back in half the time.
    int duration = int(std::fabs(destination - current) * float(AnimationTimeInMS));
    // Kept in a member so that StopAnimations can end it.
    _handleAnimation = Lerper::Lerp(_scope.Get(), current, destination, duration,
                                    Tech::Vexel::Easing::Easings::Functions::QuarticEaseOut,
                                    [self = Engine::Weak<ToggleSwitch>(this)](const float& value) {
                                        if (auto* toggle = self.Get())
                                            toggle->SetHandleXPosition(value);
                                    });
    co_yield _handleAnimation;
}

// Unlike the handle, the colour takes the full 150 ms however little it has to change. It starts
// from the fill's present colour, so an interrupted fade goes on from there.
Tech::Flow::Routine ToggleSwitch::AnimateBackgroundFillColour(Engine::Color colour) {
    auto* fill = _layout.BackgroundFillImage.Get();
    Engine::Color current = fill ? fill->GetColor() : colour;
    _colourAnimation = Lerper::Lerp(_scope.Get(), current, colour, AnimationTimeInMS,
                                    Tech::Vexel::Easing::Easings::Functions::QuadraticEaseInOut,
                                    [self = Engine::Weak<ToggleSwitch>(this)](const Engine::Color& value) {
                                        if (auto* toggle = self.Get())
                                            toggle->SetBackgroundFillColour(value);
                                    });
    co_yield _colourAnimation;
}

} // namespace Client::UIs
