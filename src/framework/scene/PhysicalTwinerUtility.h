#pragma once

#include "framework/flow/Transient.h"

#include "engine/tween/EaseType.h"

#include <glm/vec3.hpp>

#include <functional>

namespace Engine {
class SceneObject;
}
namespace Tech::Vexel {
class Physical;
}

namespace Tech::Vexel::Utility {

class PhysicalTwinerUtility {
public:
    /// Tweens the scale of the wrapper's object; the result stands for the running tween and is
    /// deleted when the tween ends, completed or stopped.
    static Engine::Ref<Flow::Transient> ScaleTo(Physical& physical, glm::vec3 scale, float seconds,
                                                Engine::EaseType ease);
    /// The same for any scene object.
    static Engine::Ref<Flow::Transient> ScaleTo(Engine::SceneObject& object, glm::vec3 scale, float seconds,
                                                Engine::EaseType ease);
    /// Tweens the local rotation to Euler angles in degrees; deleted when the tween ends. Deleting
    /// the result early stops the turn where it stands.
    static Engine::Ref<Flow::Transient> RotateTo(Engine::SceneObject& object, glm::vec3 degrees,
                                                 float seconds, Engine::EaseType ease);
    /// Tweens the world position; deleted when the tween ends, and deleting it early stops the
    /// move where it stands.
    static Engine::Ref<Flow::Transient> MoveTo(Engine::SceneObject& object, glm::vec3 position, float seconds,
                                               Engine::EaseType ease);
    /// A number from `from` to `to` over `seconds`, handed to `onUpdate` at every step; it pauses
    /// and stops with `owner`. Deleted when the tween ends; deleting it early stops the tween.
    static Engine::Ref<Flow::Transient> ValueTo(Engine::SceneObject* owner, float from, float to,
                                                float seconds, std::function<void(float)> onUpdate,
                                                Engine::EaseType ease = Engine::EaseType::Linear);
};

} // namespace Tech::Vexel::Utility
