/*
 * Declares the easing curves as static functions and an enum that names them, so that a curve can
 * be stored as a value and evaluated later through Interpolate. The class holds no state besides
 * its constants. A new curve needs an enumerator, an entry in the description list, a function and
 * a case in Interpolate.
 */
#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Tech::Vexel::Easing {

/// The easing curves over a fraction 0 to 1. All arithmetic is single precision.
class Easings {
public:
    // The values run from 0 for Linear to 30 for BounceEaseInOut by position, so inserting or
    // reordering entries changes the numbers of those after them.
    enum class Functions : int32_t {
        Linear,
        QuadraticEaseIn,
        QuadraticEaseOut,
        QuadraticEaseInOut,
        CubicEaseIn,
        CubicEaseOut,
        CubicEaseInOut,
        QuarticEaseIn,
        QuarticEaseOut,
        QuarticEaseInOut,
        QuinticEaseIn,
        QuinticEaseOut,
        QuinticEaseInOut,
        SineEaseIn,
        SineEaseOut,
        SineEaseInOut,
        CircularEaseIn,
        CircularEaseOut,
        CircularEaseInOut,
        ExponentialEaseIn,
        ExponentialEaseOut,
        ExponentialEaseInOut,
        ElasticEaseIn,
        ElasticEaseOut,
        ElasticEaseInOut,
        BackEaseIn,
        BackEaseOut,
        BackEaseInOut,
        BounceEaseIn,
        BounceEaseOut,
        BounceEaseInOut
    };
    // Boost.Describe sees only what is listed here; an enumerator left out of the list cannot be
    // found by reflection over the enum.
    BOOST_DESCRIBE_NESTED_ENUM(Functions, Linear, QuadraticEaseIn, QuadraticEaseOut, QuadraticEaseInOut,
                               CubicEaseIn, CubicEaseOut, CubicEaseInOut, QuarticEaseIn, QuarticEaseOut,
                               QuarticEaseInOut, QuinticEaseIn, QuinticEaseOut, QuinticEaseInOut, SineEaseIn,
                               SineEaseOut, SineEaseInOut, CircularEaseIn, CircularEaseOut, CircularEaseInOut,
                               ExponentialEaseIn, ExponentialEaseOut, ExponentialEaseInOut, ElasticEaseIn,
                               ElasticEaseOut, ElasticEaseInOut, BackEaseIn, BackEaseOut, BackEaseInOut,
                               BounceEaseIn, BounceEaseOut, BounceEaseInOut)

    static constexpr float PI = 3.1415927f;
    // Also sets the elastic frequency, so it affects more than the sine curves.
    static constexpr float HALFPI = 1.5707964f;

    /// The curve's value at p; an unknown curve returns p unchanged.
    static float Interpolate(float p, Functions function);

    static float Linear(float p);
    static float QuadraticEaseIn(float p);
    static float QuadraticEaseOut(float p);
    static float QuadraticEaseInOut(float p);
    static float CubicEaseIn(float p);
    static float CubicEaseOut(float p);
    static float CubicEaseInOut(float p);
    static float QuarticEaseIn(float p);
    static float QuarticEaseOut(float p);
    static float QuarticEaseInOut(float p);
    static float QuinticEaseIn(float p);
    static float QuinticEaseOut(float p);
    static float QuinticEaseInOut(float p);
    static float SineEaseIn(float p);
    static float SineEaseOut(float p);
    static float SineEaseInOut(float p);
    // The circular curves take square roots and yield NaN for p far enough outside 0 to 1.
    static float CircularEaseIn(float p);
    static float CircularEaseOut(float p);
    static float CircularEaseInOut(float p);
    static float ExponentialEaseIn(float p);
    static float ExponentialEaseOut(float p);
    static float ExponentialEaseInOut(float p);
    // The elastic curves swing past 0 or 1 before settling, so results need not stay within that
    // range.
    static float ElasticEaseIn(float p);
    static float ElasticEaseOut(float p);
    static float ElasticEaseInOut(float p);
    static float BackEaseIn(float p);
    // Overshoots its target: p = 0.5 already gives 1.375.
    static float BackEaseOut(float p);
    static float BackEaseInOut(float p);
    static float BounceEaseIn(float p);
    // Touches 1 several times before the end, so a result of 1 does not mean that p has reached 1.
    static float BounceEaseOut(float p);
    static float BounceEaseInOut(float p);
};

} // namespace Tech::Vexel::Easing
