/*
 * Keeps keys sorted by time and evaluates a time by finding the two keys around it and blending
 * them with a cubic Hermite. The factories and the constructor insert through AddKey, and
 * Evaluate's binary search depends on the order it keeps.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const auto& key : keys)
        AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at one time get a flat slope instead of a division by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::FromFlatKeys(std::span<const float> keys) {
    AnimationCurve curve;
    for (size_t k = 0; k + 3 < keys.size(); k += 4)
        curve.AddKey({keys[k], keys[k + 1], keys[k + 2], keys[k + 3]});
    return curve;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // A key lands after those with an equal time, so duplicates keep their order of insertion.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty())
        return 0.0f;
    if (time <= _keys.front().time)
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent))
        return a.value; // a stepped key holds until the next one
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Slopes are per unit of time, so `span` scales them to the 0..1 range of s. Linear(0, 0, 2,
    // 4) has slope 2; at time 1 this gives 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace Engine
