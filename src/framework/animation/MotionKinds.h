#pragma once

#include "framework/animation/Motion.h"

#include <boost/describe/enum.hpp>

namespace Tech::Vexel::Motions {

/// Moves in a straight line from where the object is at the start to a point.
class MoveTo : public Motion {
public:
    MoveTo(glm::vec3 destination, float duration, EaseFunc easeFunc = {});
    void Start(MotionPhysical& physical) override;
    void Update(MotionPhysical& physical) override;

protected:
    glm::vec3 _initial{0.0f};
    glm::vec3 _destination;
};

/// Moves by an offset from where the object is at the start.
class MoveBy : public MoveTo {
public:
    MoveBy(glm::vec3 moveBy, float duration, EaseFunc easeFunc = {});
    void Start(MotionPhysical& physical) override;

private:
    glm::vec3 _moveBy;
};

/// Local scale, linear in time.
class ScaleTo : public Motion {
public:
    ScaleTo(glm::vec3 scale, float duration);
    void Start(MotionPhysical& physical) override;
    void Update(MotionPhysical& physical) override;

private:
    glm::vec3 GetScaleAtProgress(float progress) const;
    glm::vec3 _initialScale{1.0f};
    glm::vec3 _destinationScale;
};

/// Turns each Euler angle on its own, without wrapping: from 350 to 10 it turns back through 180.
class RotateTo : public Motion {
public:
    enum class Operator { INCREMENT = 0, DECREMENT = 1 };

    RotateTo(glm::vec3 rotation, float duration, Operator op = Operator::INCREMENT, EaseFunc easeFunc = {});
    void Start(MotionPhysical& physical) override;
    void Update(MotionPhysical& physical) override;
    /// With DECREMENT a difference of exactly 180 turns the negative way.
    static glm::vec3 GetCustomVector3AtProgress(glm::vec3 initial, glm::vec3 destination, float progress,
                                                Operator op);

private:
    glm::vec3 _initialRotation{0.0f};
    glm::vec3 _destinationRotation;
    Operator _operator;
};
BOOST_DESCRIBE_ENUM(RotateTo::Operator, INCREMENT, DECREMENT)

/// Turns about the object's own right axis at a speed in degrees per second.
class RotateRight : public Motion {
public:
    RotateRight(float speed, float duration);
    void Update(MotionPhysical& physical) override;

private:
    float _speed;
};

/// Travels towards a point while the height swings by a cosine of the x distance travelled:
/// one swing for every 2 pi units of x. The number of swings is kept but does not enter.
class SwingTo : public Motion {
public:
    SwingTo(glm::vec3 destination, float redius, int32_t numberOfSwing, float duration);
    void Start(MotionPhysical& physical) override;
    void Update(MotionPhysical& physical) override;
    static glm::vec3 GetPositionAtProgress(glm::vec3 initial, glm::vec3 destination, float redius,
                                           int32_t numberOfSwing, float progress, float adjustValue = 0);

private:
    glm::vec3 _initial{0.0f};
    glm::vec3 _destination;
    float _redius;
    int32_t _numberOfSwing;
    float _adjustValue = 0;
};

/// Follows a cubic Bezier curve from its first point, wherever the object is at the start.
class BezierCurveTo : public Motion {
public:
    BezierCurveTo(glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 p4, float duration);
    void Update(MotionPhysical& physical) override;
    /// The point of the curve of any number of control points, by repeated interpolation.
    static glm::vec3 MakeBezierCurve(std::vector<glm::vec3> points, float progress);

private:
    glm::vec3 _p1, _p2, _p3, _p4;
};

} // namespace Tech::Vexel::Motions
