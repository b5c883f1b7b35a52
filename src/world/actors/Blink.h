#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Engine {
class TemplateReader;
class Transform;
} // namespace Engine

namespace Client::Physicals {

/// Closes a character's eyes for a moment now and then, at a random wait within its interval.
/// It squashes the eye joints after the animator has posed them, so it blinks over any state.
class Blink : public Engine::Cloneable<Blink, Engine::Component> {
public:
    /// Seconds the eyes take to close and open again.
    static constexpr float BlinkSeconds = 0.24f;

    glm::vec2 Interval() const noexcept { return _interval; }
    void SetInterval(glm::vec2 interval) { _interval = interval; }
    bool IsClosing() const noexcept { return _blinkTime >= 0; }

    static void Register();

protected:
    void Start() override;
    void LateUpdate() override;
    void Read(Engine::TemplateReader& reader) override;

private:
    void FindEyes();
    void ScheduleNext();

    glm::vec2 _interval{2.5f, 5.0f};
    float _wait = 0;
    float _blinkTime = -1;
    /// Weak: a figure that is dressed again replaces its joints, and the blink finds the new ones.
    std::vector<Engine::Weak<Engine::Transform>> _eyes;
    std::vector<float> _restScaleY;
};

} // namespace Client::Physicals
