/*
 * Computes how far a movement has gone for a given fraction p of its time, with one pure function
 * per curve and Interpolate choosing among them by enum value. The curves start at 0 and end at 1,
 * up to rounding, and the two halves of an in-out curve meet at 0.5. Nothing clamps p, so callers
 * are expected to pass 0 to 1. The back and elastic curves leave that range on the way.
 */
#include "framework/animation/Easings.h"

#include <cmath>

namespace Tech::Vexel::Easing {

namespace {
// Thirteen quarter turns bring the sine to 1 at p = 1, which is what lets ElasticEaseIn end at 1 *
// 2^0 = 1.
constexpr float ElasticFrequency = 13.0f * Easings::HALFPI;
float Pow2(float x) { return std::pow(2.0f, x); }
} // namespace

float Easings::Linear(float p) { return p; }
float Easings::QuadraticEaseIn(float p) { return p * p; }
float Easings::QuadraticEaseOut(float p) { return -(p * (p - 2.0f)); }
float Easings::QuadraticEaseInOut(float p) {
    // Both branches give 0.5 at p = 0.5, so there is no jump; p = 0.75 gives -1.125 + 3 - 1 =
    // 0.875.
    return p < 0.5f ? 2.0f * p * p : (-2.0f * p * p) + (4.0f * p) - 1.0f;
}
float Easings::CubicEaseIn(float p) { return p * p * p; }
float Easings::CubicEaseOut(float p) {
    float f = p - 1.0f;
    return f * f * f + 1.0f;
}
float Easings::CubicEaseInOut(float p) {
    if (p < 0.5f)
        return 4.0f * p * p * p;
    // Maps the second half onto -1 to 0, so the halved cube plus 1 climbs from 0.5 to 1.
    float f = 2.0f * p - 2.0f;
    return 0.5f * f * f * f + 1.0f;
}
float Easings::QuarticEaseIn(float p) { return p * p * p * p; }
float Easings::QuarticEaseOut(float p) {
    float f = p - 1.0f;
    // The factor 1 - p is -f; it supplies the minus sign that an even power of f lacks. p = 0.5
    // gives 1 - 0.0625 = 0.9375.
    return f * f * f * (1.0f - p) + 1.0f;
}
float Easings::QuarticEaseInOut(float p) {
    if (p < 0.5f)
        return 8.0f * p * p * p * p;
    float f = p - 1.0f;
    return -8.0f * f * f * f * f + 1.0f;
}
float Easings::QuinticEaseIn(float p) { return p * p * p * p * p; }
float Easings::QuinticEaseOut(float p) {
    float f = p - 1.0f;
    return f * f * f * f * f + 1.0f;
}
float Easings::QuinticEaseInOut(float p) {
    if (p < 0.5f)
        return 16.0f * p * p * p * p * p;
    float f = 2.0f * p - 2.0f;
    return 0.5f * f * f * f * f * f + 1.0f;
}
float Easings::SineEaseIn(float p) { return std::sin((p - 1.0f) * HALFPI) + 1.0f; }
float Easings::SineEaseOut(float p) { return std::sin(p * HALFPI); }
float Easings::SineEaseInOut(float p) { return 0.5f * (1.0f - std::cos(p * PI)); }
// The root needs p * p no greater than 1; a larger p gives NaN.
float Easings::CircularEaseIn(float p) { return 1.0f - std::sqrt(1.0f - p * p); }
float Easings::CircularEaseOut(float p) { return std::sqrt((2.0f - p) * p); }
float Easings::CircularEaseInOut(float p) {
    if (p < 0.5f)
        return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * (p * p)));
    return 0.5f * (std::sqrt(-((2.0f * p) - 3.0f) * ((2.0f * p) - 1.0f)) + 1.0f);
}
// At p = 0 the power would be 2^-10, about 0.001, so the start is returned directly to make it
// exactly 0.
float Easings::ExponentialEaseIn(float p) { return p == 0.0f ? p : Pow2(10.0f * (p - 1.0f)); }
float Easings::ExponentialEaseOut(float p) { return p == 1.0f ? p : 1.0f - Pow2(-10.0f * p); }
float Easings::ExponentialEaseInOut(float p) {
    // Both ends are returned as they are because the powers only come within about 0.0005 of 0 and
    // 1.
    if (p == 0.0f || p == 1.0f)
        return p;
    if (p < 0.5f)
        return 0.5f * Pow2((20.0f * p) - 10.0f);
    return -0.5f * Pow2((-20.0f * p) + 10.0f) + 1.0f;
}
float Easings::ElasticEaseIn(float p) { return std::sin(ElasticFrequency * p) * Pow2(10.0f * (p - 1.0f)); }
float Easings::ElasticEaseOut(float p) {
    return std::sin(-ElasticFrequency * (p + 1.0f)) * Pow2(-10.0f * p) + 1.0f;
}
float Easings::ElasticEaseInOut(float p) {
    if (p < 0.5f)
        return 0.5f * std::sin(ElasticFrequency * (2.0f * p)) * Pow2(10.0f * ((2.0f * p) - 1.0f));
    // Rescales the second half to 0 to 1. Adding 2 rather than 1 before halving places the
    // ease-out shape in the range from 0.5 upwards.
    float g = 2.0f * p - 1.0f;
    return 0.5f * (std::sin(-ElasticFrequency * (g + 1.0f)) * Pow2(-10.0f * g) + 2.0f);
}
// The sine term pulls the value below zero first: p = 0.5 gives 0.125 - 0.5 = -0.375.
float Easings::BackEaseIn(float p) { return p * p * p - p * std::sin(p * PI); }
float Easings::BackEaseOut(float p) {
    float f = 1.0f - p;
    return 1.0f - (f * f * f - f * std::sin(f * PI));
}
float Easings::BackEaseInOut(float p) {
    if (p < 0.5f) {
        float f = 2.0f * p;
        return 0.5f * (f * f * f - f * std::sin(f * PI));
    }
    float f = 1.0f - (2.0f * p - 1.0f);
    return 0.5f * (1.0f - (f * f * f - f * std::sin(f * PI))) + 0.5f;
}
// The ease-out curve turned around in both time and value, so a change to BounceEaseOut also
// changes this curve and BounceEaseInOut.
float Easings::BounceEaseIn(float p) { return 1.0f - BounceEaseOut(1.0f - p); }
// Four parabolas joined where the value is 1, at 4/11, 8/11 and 9/10. Between them the value dips,
// for example to 0.7 at p = 6/11. The limits and coefficients belong together; changing one alone
// breaks the joins.
float Easings::BounceEaseOut(float p) {
    if (p < 4.0f / 11.0f)
        return (121.0f * p * p) / 16.0f;
    if (p < 8.0f / 11.0f)
        return (363.0f / 40.0f * p * p) - (99.0f / 10.0f * p) + 17.0f / 5.0f;
    if (p < 9.0f / 10.0f)
        return (4356.0f / 361.0f * p * p) - (35442.0f / 1805.0f * p) + 16061.0f / 1805.0f;
    return (54.0f / 5.0f * p * p) - (513.0f / 25.0f * p) + 268.0f / 25.0f;
}
float Easings::BounceEaseInOut(float p) {
    if (p < 0.5f)
        return 0.5f * BounceEaseIn(p * 2.0f);
    return 0.5f * BounceEaseOut(p * 2.0f - 1.0f) + 0.5f;
}

float Easings::Interpolate(float p, Functions function) {
    using F = Functions;
    switch (function) {
    case F::Linear: return Linear(p);
    case F::QuadraticEaseIn: return QuadraticEaseIn(p);
    case F::QuadraticEaseOut: return QuadraticEaseOut(p);
    case F::QuadraticEaseInOut: return QuadraticEaseInOut(p);
    case F::CubicEaseIn: return CubicEaseIn(p);
    case F::CubicEaseOut: return CubicEaseOut(p);
    case F::CubicEaseInOut: return CubicEaseInOut(p);
    case F::QuarticEaseIn: return QuarticEaseIn(p);
    case F::QuarticEaseOut: return QuarticEaseOut(p);
    case F::QuarticEaseInOut: return QuarticEaseInOut(p);
    case F::QuinticEaseIn: return QuinticEaseIn(p);
    case F::QuinticEaseOut: return QuinticEaseOut(p);
    case F::QuinticEaseInOut: return QuinticEaseInOut(p);
    case F::SineEaseIn: return SineEaseIn(p);
    case F::SineEaseOut: return SineEaseOut(p);
    case F::SineEaseInOut: return SineEaseInOut(p);
    case F::CircularEaseIn: return CircularEaseIn(p);
    case F::CircularEaseOut: return CircularEaseOut(p);
    case F::CircularEaseInOut: return CircularEaseInOut(p);
    case F::ExponentialEaseIn: return ExponentialEaseIn(p);
    case F::ExponentialEaseOut: return ExponentialEaseOut(p);
    case F::ExponentialEaseInOut: return ExponentialEaseInOut(p);
    case F::ElasticEaseIn: return ElasticEaseIn(p);
    case F::ElasticEaseOut: return ElasticEaseOut(p);
    case F::ElasticEaseInOut: return ElasticEaseInOut(p);
    case F::BackEaseIn: return BackEaseIn(p);
    case F::BackEaseOut: return BackEaseOut(p);
    case F::BackEaseInOut: return BackEaseInOut(p);
    case F::BounceEaseIn: return BounceEaseIn(p);
    case F::BounceEaseOut: return BounceEaseOut(p);
    case F::BounceEaseInOut: return BounceEaseInOut(p);
    }
    // Reached only by a number that matches no enumerator, such as one cast from an integer.
    return p;
}

} // namespace Tech::Vexel::Easing
