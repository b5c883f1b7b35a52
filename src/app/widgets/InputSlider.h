#pragma once

#include "framework/flow/Timer.h"

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Client::UiExtensions {

/// A panel that slides out of the way of the on-screen keyboard while one of its inputs has the
/// focus, and back to rest when the focus goes.
class InputSlider : public Engine::Cloneable<InputSlider, Engine::Component> {
public:
    static constexpr int SlideMs = 500;
    /// The slide waits this long after the focus changes, then runs for the rest of the time.
    static constexpr int StartDelayMs = 50;

    glm::vec3 StandardPosition{0};
    glm::vec3 SlideOutPosition{0};

    void InputFocused();
    void InputLostFocus();
    bool IsShiftedUp() const noexcept { return _isShiftedUp; }
    bool IsShiftedDown() const noexcept { return _isShiftedDown; }
    bool IsSliding() const;

protected:
    void OnDestroy() override;
    void Read(Engine::TemplateReader& reader) override;

private:
    void ShiftUp(Tech::Flow::Timer& timer);
    void ShiftDown(Tech::Flow::Timer& timer);
    void Shift(Tech::Flow::Timer& timer, glm::vec3 from, glm::vec3 to);

    Engine::Ref<Tech::Flow::Timer> _animateLoginShiftUp;
    Engine::Ref<Tech::Flow::Timer> _animateLoginShiftDown;
    bool _isShiftedDown = false;
    bool _isShiftedUp = false;
};

} // namespace Client::UiExtensions
