#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/EaseType.h"

#include <glm/vec3.hpp>

#include <functional>

namespace Engine {

class SceneObject;

/// Which frame step advances a tween: the frame update, or the late update that runs after
/// animation has posed the scene (for tweens that must see the final pose).
enum class TweenStep { Update, Late };

/// How one tween runs. Times are in seconds.
struct TweenOptions {
    float Time = 1;
    float Delay = 0;
    EaseType Ease = DefaultEase;
    /// Move and rotate in the parent's space rather than the world's.
    bool IsLocal = false;
    /// Advance by real time, unaffected by the time scale.
    bool IgnoreTimeScale = false;
    TweenStep Step = TweenStep::Update;
    /// After the delay, when the start values are read.
    std::function<void()> OnStart;
    /// After the end value has been applied.
    std::function<void()> OnComplete;
};

/// One running tween. It belongs to a scene object: pausing, resuming and stopping by object
/// reach it, and it stops (without completing) when the object is destroyed. The last step
/// applies the end value exactly, whatever the curve.
class Tween : public Object {
public:
    /// Raised once, after the end value is applied and OnComplete has run.
    Event<> Completed;
    /// Raised once when the tween stops for any reason, completed or not.
    Event<> Ended;

    bool IsDone() const noexcept { return _done; }
    bool IsCompleted() const noexcept { return _completed; }
    bool IsPaused() const noexcept { return _paused; }
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }
    /// Ends the tween where it is; with `complete` the end value is applied first.
    void Stop(bool complete = false);

    SceneObject* Target() const noexcept;
    const TweenOptions& Options() const noexcept { return _options; }
    /// Seconds of the tween's own time run so far, the delay included.
    float Elapsed() const noexcept { return _elapsed; }

    /// Advances by `seconds`; the tweener calls it.
    void Advance(float seconds);

protected:
    Tween(SceneObject* target, TweenOptions options);

    /// Reads the start values, once, when the delay has run out.
    virtual void Begin() {}
    /// Applies the curve's value (0 to 1, beyond for overshooting curves) and the raw fraction.
    virtual void Apply(float eased, float fraction) = 0;
    /// Applies the exact end value.
    virtual void Finish() = 0;

private:
    void End(bool completed);

    Weak<SceneObject> _target;
    bool _hasTarget;
    TweenOptions _options;
    float _elapsed = 0;
    bool _begun = false;
    bool _paused = false;
    bool _done = false;
    bool _completed = false;
};

} // namespace Engine
