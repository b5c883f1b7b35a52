/*
 * Keeps the clock that timed motions share and the helpers they use to compare and blend values.
 * Start zeroes the elapsed time, AdvanceTime adds each frame to it, and Progression turns elapsed
 * over duration into a share, eased if a curve was given.
 */
#include "framework/animation/Motion.h"

#include "framework/flow/Coroutine.h"

#include "engine/scene/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Tech::Vexel::Motions {

Motion::Motion(float duration, EaseFunc easeFunc) : _duration(duration), _easeFunc(std::move(easeFunc)) {}

void Motion::Start(MotionPhysical&) { _accumulator = 0; }

void Motion::AdvanceTime() {
    _accumulator += Engine::Time::DeltaTime();
    if (_accumulator > _duration)
        _accumulator = _duration;
}

void Motion::Update(MotionPhysical&) { AdvanceTime(); }

float Motion::Progression() const {
    float share = _accumulator / _duration;
    return _easeFunc ? _easeFunc(share) : share;
}

// Exact float equality works because AdvanceTime assigns the duration itself at the cap. A
// duration of 0 is done straight after Start, a negative one after the first update.
bool Motion::IsDone(MotionPhysical&) { return _accumulator == _duration; }

bool Motion::Vector3Equal(glm::vec3 a, glm::vec3 b, float tolerance) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) <= (tolerance < 0 ? precision : tolerance);
}

bool Motion::QuaternionEqual(glm::quat a, glm::quat b, float tolerance) {
    // A quaternion and its negation are the same rotation, hence the absolute value; the cap at 1
    // keeps rounding from pushing acos out of its domain.
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    float angle = d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * 57.29578f;
    return angle <= (tolerance < 0 ? precision : tolerance);
}

glm::vec3 Motion::GetVector3AtProgress(glm::vec3 initial, glm::vec3 destination, float progress) {
    return initial + (destination - initial) * progress;
}

void Motion::Stop() {
    if (auto* coroutine = Coroutine.Get())
        coroutine->Delete();
}

} // namespace Tech::Vexel::Motions
