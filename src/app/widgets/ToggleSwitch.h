#pragma once

#include "layouts/CommonScreens.h"

#include "framework/animation/Lerp.h"
#include "framework/flow/Routine.h"

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <optional>

namespace Tech::Vexel {
class Scope;
}

namespace Client::UIs {

/// An animated on/off switch over the switch template: a tap flips it, the handle slides and
/// the track's fill changes colour. Its animations run in the scope and hold it weakly: a
/// switch let go of mid-animation is freed at the frame's end and left alone after.
class ToggleSwitch : public Engine::Object {
public:
    static inline const Engine::Color OnColour{0.262745f, 0.262745f, 0.533f, 1.0f};
    static inline const Engine::Color OffColour{1, 1, 1, 1};
    static constexpr int AnimationTimeInMS = 150;

    /// Binds the template below `rootObject`; shows `startingValue` at once and raises nothing.
    ToggleSwitch(Tech::Vexel::Scope& scope, Engine::SceneObject& rootObject, bool startingValue);
    ~ToggleSwitch() override;
    ToggleSwitch(const ToggleSwitch&) = delete;
    ToggleSwitch& operator=(const ToggleSwitch&) = delete;

    bool IsOn = false;
    Engine::Event<bool> ValueChanged;

    void SetState(bool value, bool animate, bool invokeAction);
    void SetOn(bool animate);
    void SetOff(bool animate);
    void SetHandleXPosition(float value);
    void SetBackgroundFillColour(Engine::Color colour);

private:
    void Show(float handle, Engine::Color colour, bool animate);
    Tech::Flow::Routine AnimateHandle(float destination);
    Tech::Flow::Routine AnimateBackgroundFillColour(Engine::Color colour);
    /// Ends the animations of the last change, so that the newest one alone moves the switch.
    void StopAnimations();

    Engine::Weak<Tech::Vexel::Scope> _scope;
    Layouts::Screens::Common::Controls::Toggle::ToggleLayout _layout;
    Engine::Ref<Tech::Vexel::Lerps::Lerp<float>> _handleAnimation;
    Engine::Ref<Tech::Vexel::Lerps::Lerp<Engine::Color>> _colourAnimation;
    std::optional<Engine::Subscription> _pointerUp;
};

} // namespace Client::UIs
