#pragma once

#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <functional>

namespace Engine {

/// The tweening package: starts tweens on scene objects and steps them once per frame.
/// The frame loop calls Step from its update and LateStep from its late update; a tween
/// started during a step is first advanced in the next one. Every start returns the tween,
/// whose Ended event tells waiters that it is over; a zero-length tween without delay
/// applies its end value at once and is returned already done.
class Tweener {
public:
    /// Values handed to `onUpdate` every step; `owner` pauses and stops with them.
    static Ref<Tween> ValueTo(SceneObject* owner, float from, float to, TweenOptions options,
                              std::function<void(float)> onUpdate);
    static Ref<Tween> ValueTo(SceneObject* owner, glm::vec3 from, glm::vec3 to, TweenOptions options,
                              std::function<void(glm::vec3)> onUpdate);
    static Ref<Tween> ValueTo(SceneObject* owner, Color from, Color to, TweenOptions options,
                              std::function<void(Color)> onUpdate);

    /// Position, world or local as the options say.
    static Ref<Tween> MoveTo(SceneObject& object, glm::vec3 position, TweenOptions options);
    static Ref<Tween> MoveBy(SceneObject& object, glm::vec3 amount, TweenOptions options);
    /// Puts the object at `position` now and moves it back to where it was.
    static Ref<Tween> MoveFrom(SceneObject& object, glm::vec3 position, TweenOptions options);
    /// Local scale.
    static Ref<Tween> ScaleTo(SceneObject& object, glm::vec3 scale, TweenOptions options);
    static Ref<Tween> ScaleBy(SceneObject& object, glm::vec3 amount, TweenOptions options);
    static Ref<Tween> ScaleFrom(SceneObject& object, glm::vec3 scale, TweenOptions options);
    /// To Euler angles in degrees, each axis the short way round.
    static Ref<Tween> RotateTo(SceneObject& object, glm::vec3 degrees, TweenOptions options);
    /// Adds Euler angles in degrees, whole turns included (1080 about y is three turns).
    static Ref<Tween> RotateBy(SceneObject& object, glm::vec3 degrees, TweenOptions options);
    /// Turns so that the forward axis points at a world position.
    static Ref<Tween> LookTo(SceneObject& object, glm::vec3 point, TweenOptions options,
                             glm::vec3 worldUp = glm::vec3(0, 1, 0));

    /// A damped swing by `amount` that ends where it began; the curve is its own.
    static Ref<Tween> PunchPosition(SceneObject& object, glm::vec3 amount, TweenOptions options);
    static Ref<Tween> PunchScale(SceneObject& object, glm::vec3 amount, TweenOptions options);
    static Ref<Tween> PunchRotation(SceneObject& object, glm::vec3 degrees, TweenOptions options);
    /// Random offsets up to `amount`, fading out, ending where it began.
    static Ref<Tween> ShakePosition(SceneObject& object, glm::vec3 amount, TweenOptions options);
    static Ref<Tween> ShakeScale(SceneObject& object, glm::vec3 amount, TweenOptions options);
    static Ref<Tween> ShakeRotation(SceneObject& object, glm::vec3 degrees, TweenOptions options);

    /// Called every frame: moves the object a share of the way to `target`, the frame's time
    /// over `time` (a smaller time is a faster approach). No tween is kept.
    static void MoveUpdate(SceneObject& object, glm::vec3 target, float time, bool isLocal = false);

    /// Every tween of the object (and of its descendants with `includeChildren`).
    static void Pause(SceneObject& object, bool includeChildren = false);
    static void Resume(SceneObject& object, bool includeChildren = false);
    static void Stop(SceneObject& object, bool includeChildren = false, bool complete = false);
    static size_t Count(const SceneObject* object = nullptr);

    /// The frame's steps, with the frame's scaled and unscaled durations.
    static void Step();
    static void LateStep();
    static void Step(TweenStep step, float deltaSeconds, float unscaledDeltaSeconds);

    /// Adds a tween made elsewhere (a kind of tween this class does not offer) to the steps.
    static Ref<Tween> Start(Ref<Tween> tween);
};

} // namespace Engine
