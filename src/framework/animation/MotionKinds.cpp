/*
 * Moves, scales and turns an object over time. Start generally records where the object is, and
 * Update advances the clock and then writes a value computed from that record and the share of
 * time elapsed, so frame errors do not build up. RotateRight differs by adding a small turn each
 * frame, and BezierCurveTo needs no record because its points are fixed.
 */
#include "framework/animation/MotionKinds.h"

#include "framework/animation/MotionPhysical.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Tech::Vexel::Motions {

MoveTo::MoveTo(glm::vec3 destination, float duration, EaseFunc easeFunc)
    : Motion(duration, std::move(easeFunc)), _destination(destination) {}

void MoveTo::Start(MotionPhysical& physical) {
    Motion::Start(physical);
    _initial = physical.Position();
}

void MoveTo::Update(MotionPhysical& physical) {
    AdvanceTime();
    physical.SetPosition(_initial + (_destination - _initial) * Progression());
}

MoveBy::MoveBy(glm::vec3 moveBy, float duration, EaseFunc easeFunc)
    : MoveTo(glm::vec3(0), duration, std::move(easeFunc)), _moveBy(moveBy) {}

void MoveBy::Start(MotionPhysical& physical) {
    // Worked out afresh at each start, so a repeated motion keeps travelling: with an offset of 2
    // from x = 5 it ends at 7, and the next run ends at 9.
    _destination = physical.Position() + _moveBy;
    MoveTo::Start(physical);
}

ScaleTo::ScaleTo(glm::vec3 scale, float duration) : Motion(duration), _destinationScale(scale) {}

void ScaleTo::Start(MotionPhysical& physical) {
    _initialScale = physical.LocalScale();
    Motion::Start(physical);
}

void ScaleTo::Update(MotionPhysical& physical) {
    AdvanceTime();
    physical.SetLocalScale(GetScaleAtProgress(_accumulator / _duration));
}

glm::vec3 ScaleTo::GetScaleAtProgress(float progress) const {
    return _initialScale + (_destinationScale - _initialScale) * progress;
}

RotateTo::RotateTo(glm::vec3 rotation, float duration, Operator op, EaseFunc easeFunc)
    : Motion(duration, std::move(easeFunc)), _destinationRotation(rotation), _operator(op) {}

void RotateTo::Start(MotionPhysical& physical) {
    Motion::Start(physical);
    glm::vec3 angles = physical.GetTransform().EulerAngles();
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign, so -30 stays -30 here and becomes 330 below.
        angles[i] = std::fmod(angles[i], 360.0f);
        if (angles[i] < 0)
            angles[i] += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360, which would fall outside the
        // range [0, 360).
        if (angles[i] >= 360.0f)
            angles[i] = 0;
    }
    _initialRotation = angles;
}

void RotateTo::Update(MotionPhysical& physical) {
    AdvanceTime();
    physical.GetTransform().SetEulerAngles(
        GetCustomVector3AtProgress(_initialRotation, _destinationRotation, Progression(), _operator));
}

glm::vec3 RotateTo::GetCustomVector3AtProgress(glm::vec3 initial, glm::vec3 destination, float progress,
                                               Operator op) {
    glm::vec3 result;
    for (int i = 0; i < 3; ++i) {
        float diff = destination[i] - initial[i];
        // Half a turn is equally long both ways, so only this case needs the operator: from 0 to
        // 180 at progress 0.5 the result is -90 instead of 90.
        if (op == Operator::DECREMENT && diff == 180.0f)
            diff = -180.0f;
        result[i] = initial[i] + progress * diff;
    }
    return result;
}

RotateRight::RotateRight(float speed, float duration) : Motion(duration), _speed(speed) {}

void RotateRight::Update(MotionPhysical& physical) {
    AdvanceTime();
    // Uses the frame's time rather than the progress, so the turn adds to any other rotation
    // applied meanwhile.
    physical.GetTransform().Rotate(glm::vec3(_speed * Engine::Time::DeltaTime(), 0, 0));
}

SwingTo::SwingTo(glm::vec3 destination, float redius, int32_t numberOfSwing, float duration)
    : Motion(duration), _destination(destination), _redius(redius), _numberOfSwing(numberOfSwing) {}

void SwingTo::Start(MotionPhysical& physical) {
    _initial = physical.Position();
    // Cancels the starting x inside the cosine, so the swing depends on distance travelled and not
    // on the place in the world. At progress 0 the cosine is 1 and the height is the start height
    // plus the full radius.
    _adjustValue = -_initial.x;
    _accumulator = 0;
}

void SwingTo::Update(MotionPhysical& physical) {
    AdvanceTime();
    physical.SetPosition(GetPositionAtProgress(_initial, _destination, _redius, _numberOfSwing,
                                               _accumulator / _duration, _adjustValue));
}

glm::vec3 SwingTo::GetPositionAtProgress(glm::vec3 initial, glm::vec3 destination, float redius, int32_t,
                                         float progress, float adjustValue) {
    glm::vec3 p = initial + (destination - initial) * progress;
    p.y += redius * std::cos(p.x + adjustValue);
    return p;
}

BezierCurveTo::BezierCurveTo(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 p4, float duration)
    : Motion(duration), _p1(p1), _p2(p2), _p3(p3), _p4(p4) {}

void BezierCurveTo::Update(MotionPhysical& physical) {
    AdvanceTime();
    physical.SetPosition(MakeBezierCurve({_p1, _p2, _p3, _p4}, _accumulator / _duration));
}

// Each round replaces neighbouring points by the point between them and drops the last, until one
// is left. For x values 0, 0, 1, 1 at progress 0.5 the rounds give 0, 0.5, 1, then 0.25, 0.75,
// then 0.5. The list is taken by value because it is overwritten.
glm::vec3 BezierCurveTo::MakeBezierCurve(std::vector<glm::vec3> points, float progress) {
    if (points.empty())
        return glm::vec3(0);
    while (points.size() > 1) {
        // Going upwards is required: points[i + 1] must still hold its value from the previous
        // round when points[i] is computed.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            points[i] = GetVector3AtProgress(points[i], points[i + 1], progress);
        points.pop_back();
    }
    return points.back();
}

} // namespace Tech::Vexel::Motions
