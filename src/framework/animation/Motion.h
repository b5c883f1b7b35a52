#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace Tech::Flow {
class Coroutine;
}
namespace Tech::Vexel {
class MotionPhysical;
}

namespace Tech::Vexel::Motions {

/// A small timed action on one scene object. It does nothing by itself: a MotionPhysical runs
/// it, starting it once and updating it every frame its coroutine is stepped until it is done.
/// Time is the engine's frame time in seconds, so a paused motion stands still.
class Motion : public Engine::Object {
public:
    static inline float precision = 0.001f;
    using EaseFunc = std::function<float(float)>;

    /// The coroutine that runs this motion; empty before RunMotion and after it ends.
    Engine::Weak<Flow::Coroutine> Coroutine;

    explicit Motion(float duration = -1, EaseFunc easeFunc = {});

    virtual void Start(MotionPhysical& physical);
    virtual void Update(MotionPhysical& physical);
    virtual float Progression() const;
    virtual bool IsDone(MotionPhysical& physical);

    /// Squared distance at most `precision` (negative: the static one).
    static bool Vector3Equal(glm::vec3 a, glm::vec3 b, float precision = -1);
    /// Angle between the rotations, in degrees, at most `precision` (negative: the static one).
    static bool QuaternionEqual(glm::quat a, glm::quat b, float precision = -1);
    /// Not clamped.
    static glm::vec3 GetVector3AtProgress(glm::vec3 initial, glm::vec3 destination, float progress);
    void Stop();

protected:
    /// Advances the elapsed time by the frame, capped at the duration.
    void AdvanceTime();
    float _accumulator = 0;
    float _duration;
    EaseFunc _easeFunc;
};

/// A list of motions shared with the sequence or parallel that runs it: a sequence takes its
/// motions out of the list as they finish.
using MotionList = std::shared_ptr<std::vector<Engine::Ref<Motion>>>;

inline MotionList MakeMotionList(std::vector<Engine::Ref<Motion>> motions) {
    return std::make_shared<std::vector<Engine::Ref<Motion>>>(std::move(motions));
}

} // namespace Tech::Vexel::Motions
