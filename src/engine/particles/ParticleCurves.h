#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Color.h"

#include <vector>

namespace Engine {

/// A curve through the values spread evenly over 0..1, straight between them (one value is a
/// flat line).
AnimationCurve EvenCurve(const std::vector<float>& values);
/// A curve straight between the given (time, value) points, in time order.
AnimationCurve LinearCurve(std::vector<Keyframe> points);

/// Colours over 0..1, joined linearly; white when it has no keys.
class ParticleGradient {
public:
    struct Key {
        float time = 0;
        Color color;
    };

    ParticleGradient() = default;
    explicit ParticleGradient(std::vector<Key> keys);
    static ParticleGradient Even(const std::vector<Color>& colors);

    Color Evaluate(float t) const;
    const std::vector<Key>& Keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};

/// A number a particle takes when it is born (or over the system's time): a constant, a value
/// picked between two constants, or a curve; whichever it is, `curveMultiplier` scales it.
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants, Curve };

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}
    MinMaxCurve(float low, float high) : mode(Mode::TwoConstants), constantMin(low), constantMax(high) {}
    MinMaxCurve(float multiplier, AnimationCurve shape)
        : mode(Mode::Curve), curve(std::move(shape)), curveMultiplier(multiplier) {}

    /// The value at `t` (0..1) for a random share `random` (0..1).
    float Evaluate(float t, float random) const;
    /// The largest value it can take, for sizing bounds and durations.
    float Max() const;

    Mode mode = Mode::Constant;
    float constant = 0;
    float constantMin = 0;
    float constantMax = 0;
    AnimationCurve curve;
    float curveMultiplier = 1;
};

/// A colour a particle takes when it is born: one colour, one picked between two, or one
/// read from a gradient at a random point.
struct MinMaxGradient {
    enum class Mode { Color, TwoColors, RandomFromGradient };

    MinMaxGradient() = default;
    MinMaxGradient(Color value) : color(value), colorMin(value), colorMax(value) {}
    MinMaxGradient(Color low, Color high) : mode(Mode::TwoColors), colorMin(low), colorMax(high) {}

    Color Evaluate(float random) const;

    Mode mode = Mode::Color;
    Color color = Color::White();
    Color colorMin = Color::White();
    Color colorMax = Color::White();
    ParticleGradient gradient;
};

} // namespace Engine
