/*
 * Builds and samples the value and colour curves that particles use. Keys are sorted by time when
 * a curve or gradient is built, and sampling relies on that order. The MinMax types choose by mode
 * between a constant, a random pick and a curve or gradient; the caller supplies the random share,
 * so the results here are repeatable.
 */
#include "engine/particles/ParticleCurves.h"

#include <algorithm>

namespace Engine {

namespace {

// Needs at least one key, in time order. Times outside the keys take the nearest end key, so the
// search below always finds a key on both sides of `t`.
template <class Key, class Lerp>
auto Sample(const std::vector<Key>& keys, float t, Lerp lerp) {
    if (t <= keys.front().time)
        return lerp(keys.front(), keys.front(), 0.0f);
    if (t >= keys.back().time)
        return lerp(keys.back(), keys.back(), 0.0f);
    // Finds the first key strictly later than `t`. With keys at 0, 0.5, 0.5 and 1, sampling at 0.5
    // starts from the second of the equal keys, so a step takes its new value at once.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    return lerp(a, b, span > 0 ? (t - a.time) / span : 1.0f);
}

template <class Key>
void SortKeys(std::vector<Key>& keys) {
    // Keys at the same time keep their order, so a curve can step.
    std::vector<std::pair<float, size_t>> order;
    for (size_t i = 0; i < keys.size(); ++i)
        order.push_back({keys[i].time, i});
    // Pairs compare by time and then by index, which makes the plain sort keep equal times in
    // their given order.
    std::sort(order.begin(), order.end());
    std::vector<Key> sorted;
    for (const auto& [time, index] : order)
        sorted.push_back(keys[index]);
    keys = std::move(sorted);
}

} // namespace

AnimationCurve LinearCurve(std::vector<Keyframe> points) {
    SortKeys(points);
    for (size_t i = 0; i < points.size(); ++i) {
        // Points at the same time get slope 0 instead of a division by zero. For (0, 0), (0.5, 1),
        // (1, 0) the middle point gets tangents 2 and -2.
        auto slope = [&](size_t a, size_t b) {
            float span = points[b].time - points[a].time;
            return span > 0 ? (points[b].value - points[a].value) / span : 0.0f;
        };
        // Each side's tangent is its own segment's slope, so the pieces are straight lines.
        points[i].inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
        points[i].outTangent = i + 1 < points.size() ? slope(i, i + 1) : 0.0f;
    }
    return AnimationCurve(std::move(points));
}

AnimationCurve EvenCurve(const std::vector<float>& values) {
    std::vector<Keyframe> keys;
    // Three values land at 0, 0.5 and 1. A single value sits at 0, which also avoids dividing by
    // zero.
    for (size_t i = 0; i < values.size(); ++i)
        keys.push_back({values.size() > 1 ? float(i) / float(values.size() - 1) : 0.0f, values[i]});
    return LinearCurve(std::move(keys));
}

ParticleGradient::ParticleGradient(std::vector<Key> keys) : _keys(std::move(keys)) { SortKeys(_keys); }

ParticleGradient ParticleGradient::Even(const std::vector<Color>& colors) {
    std::vector<Key> keys;
    for (size_t i = 0; i < colors.size(); ++i)
        keys.push_back({colors.size() > 1 ? float(i) / float(colors.size() - 1) : 0.0f, colors[i]});
    return ParticleGradient(std::move(keys));
}

Color ParticleGradient::Evaluate(float t) const {
    // Sample reads the first key, so an empty gradient has to be answered here.
    if (_keys.empty())
        return Color::White();
    return Sample(_keys, t,
                  [](const Key& a, const Key& b, float u) { return a.color + (b.color - a.color) * u; });
}

float MinMaxCurve::Evaluate(float t, float random) const {
    switch (mode) {
    case Mode::Constant: return constant * curveMultiplier;
    // For 2 to 6 with a share of 0.25 and a multiplier of 0.5 this gives 3 * 0.5 = 1.5.
    case Mode::TwoConstants: return (constantMin + (constantMax - constantMin) * random) * curveMultiplier;
    case Mode::Curve: return curve.Evaluate(t) * curveMultiplier;
    }
    return constant;
}

float MinMaxCurve::Max() const {
    switch (mode) {
    case Mode::Constant: return constant * curveMultiplier;
    case Mode::TwoConstants: return std::max(constantMin, constantMax) * curveMultiplier;
    case Mode::Curve: {
        float top = curve.Empty() ? 0.0f : curve.Keys().front().value;
        for (const auto& key : curve.Keys())
            top = std::max(top, key.value);
        return top * curveMultiplier;
    }
    }
    return constant;
}

Color MinMaxGradient::Evaluate(float random) const {
    switch (mode) {
    case Mode::Color: return color;
    case Mode::TwoColors: return colorMin + (colorMax - colorMin) * random;
    // Here the random share is the position along the gradient, not a blend between two colours.
    case Mode::RandomFromGradient: return gradient.Evaluate(random);
    }
    return color;
}

} // namespace Engine
