/*
 * Computes easing values from closed formulas. Ease answers both ends itself, and Curve picks the
 * formula for the t in between. Bounce and elastic are written once as Out curves: the In form is
 * the mirror 1 - f(1 - t), and the InOut form joins half-size copies of both at 0.5.
 */
#include "engine/tween/EaseType.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float Pi = 3.14159265f;

// Four parabolas that meet at 1. As d * d equals n, the first reaches 1 at t = 1/d; the next three
// dip to 0.75, 0.9375 and 0.984375, and the last is back at 1 when t = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The quarter-period shift makes the sine -1 at t = 0, so the result starts at 0. At t = 1 it is
// about 1.0005, so the exact end has to come from Ease.
float OutElastic(float t) {
    constexpr float period = 0.3f;
    return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * (2 * Pi) / period) + 1;
}

float Curve(EaseType type, float t) {
    constexpr float back = 1.70158f;
    // InOutBack halves its curve, which would halve the overshoot too; the larger factor makes up
    // for it, so InBack and InOutBack both dip to about -0.1.
    constexpr float backInOut = back * 1.525f;
    switch (type) {
    case EaseType::InQuad: return t * t;
    case EaseType::OutQuad: return t * (2 - t);
    case EaseType::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case EaseType::InCubic: return t * t * t;
    case EaseType::OutCubic: return (t - 1) * (t - 1) * (t - 1) + 1;
    case EaseType::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case EaseType::InQuart: return t * t * t * t;
    case EaseType::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case EaseType::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - 8 * std::pow(1 - t, 4.0f);
    case EaseType::InQuint: return std::pow(t, 5.0f);
    case EaseType::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case EaseType::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - 16 * std::pow(1 - t, 5.0f);
    case EaseType::InSine: return 1 - std::cos(t * Pi / 2);
    case EaseType::OutSine: return std::sin(t * Pi / 2);
    case EaseType::InOutSine: return -(std::cos(Pi * t) - 1) / 2;
    case EaseType::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    // Comes only to 1 - 1/1024 at t = 1, about 0.999.
    case EaseType::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case EaseType::InOutExpo:
        if (t == 0)
            return 0;
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case EaseType::InCirc: return 1 - std::sqrt(1 - t * t);
    case EaseType::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case EaseType::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case EaseType::Spring:
        return (std::sin(t * Pi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
               (1 + 1.2f * (1 - t));
    case EaseType::InBounce: return 1 - OutBounce(1 - t);
    case EaseType::OutBounce: return OutBounce(t);
    case EaseType::InOutBounce:
        // At t = 0.25 this is (1 - OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case EaseType::InBack: return t * t * ((back + 1) * t - back);
    case EaseType::OutBack: {
        float u = t - 1;
        return u * u * ((back + 1) * u + back) + 1;
    }
    case EaseType::InOutBack: {
        float u = 2 * t;
        if (u < 1)
            return u * u * ((backInOut + 1) * u - backInOut) / 2;
        u -= 2;
        return (u * u * ((backInOut + 1) * u + backInOut) + 2) / 2;
    }
    case EaseType::InElastic: return 1 - OutElastic(1 - t);
    case EaseType::OutElastic: return OutElastic(t);
    case EaseType::InOutElastic:
        return t < 0.5f ? (1 - OutElastic(1 - 2 * t)) / 2 : (1 + OutElastic(2 * t - 1)) / 2;
    case EaseType::Punch: return std::pow(2.0f, -10 * t) * std::sin(t * (2 * Pi) / 0.3f);
    case EaseType::Linear: return t;
    }
    return t;
}
} // namespace

float Ease(EaseType type, float t) {
    if (t <= 0)
        return 0;
    // Returning the end here removes the small remainders of the formulas; Punch's would be about
    // 0.0008.
    if (t >= 1)
        return type == EaseType::Punch ? 0.0f : 1.0f;
    return Curve(type, t);
}

} // namespace Engine
