#pragma once

#include <span>
#include <vector>

namespace Engine {

/// One key of a curve: a value at a time, with the slopes on either side.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A float over time, cubic Hermite between keys and held flat beyond the first and last.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    /// Starts and ends flat, as an ease in and out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// Keys given flat, four floats a key: time, value, in-slope, out-slope; a short tail is
    /// left out.
    static AnimationCurve FromFlatKeys(std::span<const float> keys);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }
    void AddKey(Keyframe key);
    bool Empty() const { return _keys.empty(); }
    /// The time of the last key (0 without keys).
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

private:
    std::vector<Keyframe> _keys;
};

} // namespace Engine
