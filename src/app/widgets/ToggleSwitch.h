#pragma once

#include "layouts/CommonScreens.h"

#include "framework/animation/Lerp.h"
#include "framework/flow/Routine.h"

#include "engine/core/Color.h"
#include "engine/core/Event.h"

#include <memory>
#include <optional>

namespace Tech::Vexel {
class Scope;
}

namespace Client::UIs {

/// An animated on/off switch over the switch template: a tap flips it, the handle slides and
/// the track's fill changes colour.
class ToggleSwitch {
public:
    static inline const Engine::Color OnColour{0.262745f, 0.262745f, 0.533f, 1.0f};
    static inline const Engine::Color OffColour{1, 1, 1, 1};
    static constexpr int AnimationTimeInMS = 150;

    /// Binds the template below `rootObject`; shows `startingValue` at once and raises nothing.
    ToggleSwitch(Tech::Vexel::Scope& scope, Engine::SceneObject& rootObject, bool startingValue);
    ~ToggleSwitch();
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

    Engine::Weak<Tech::Vexel::Scope> _scope;
    Layouts::Screens::Common::Controls::Toggle::ToggleLayout _layout;
    Engine::Ref<Tech::Vexel::Lerps::Lerp<float>> _handleAnimation;
    Engine::Ref<Tech::Vexel::Lerps::Lerp<Engine::Color>> _colourAnimation;
    std::optional<Engine::Subscription> _pointerUp;
    /// Expires with the switch, so that its running animations stop touching it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Client::UIs
