#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine {

/// The curves of tweens. The values are stored in content and tuning tables; never renumber.
enum class EaseType : int32_t {
    InQuad = 0,
    OutQuad = 1,
    InOutQuad = 2,
    InCubic = 3,
    OutCubic = 4,
    InOutCubic = 5,
    InQuart = 6,
    OutQuart = 7,
    InOutQuart = 8,
    InQuint = 9,
    OutQuint = 10,
    InOutQuint = 11,
    InSine = 12,
    OutSine = 13,
    InOutSine = 14,
    InExpo = 15,
    OutExpo = 16,
    InOutExpo = 17,
    InCirc = 18,
    OutCirc = 19,
    InOutCirc = 20,
    Linear = 21,
    Spring = 22,
    InBounce = 23,
    OutBounce = 24,
    InOutBounce = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InElastic = 29,
    OutElastic = 30,
    InOutElastic = 31,
    /// Out and back: a damped swing that ends where it started (0 at both ends).
    Punch = 32,
};
BOOST_DESCRIBE_ENUM(EaseType, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart,
                    InOutQuart, InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo,
                    InOutExpo, InCirc, OutCirc, InOutCirc, Linear, Spring, InBounce, OutBounce, InOutBounce,
                    InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, Punch)

/// What a tween uses when none is given.
constexpr EaseType DefaultEase = EaseType::OutExpo;

/// The curve at t in [0, 1]: 0 at 0 and exactly 1 at 1 (Punch: 0 at both ends). Back, elastic
/// and spring curves overshoot in between. An unknown value behaves as Linear.
float Ease(EaseType type, float t);

} // namespace Engine
