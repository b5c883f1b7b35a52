/*
 * Evaluates and measures a path of joined cubic curves. Nothing is cached, so edits to the points
 * show at the next call.
 */
#include "app/widgets/BezierCurve.h"

#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Client::UiExtensions {

void BezierCurve::SetPointCount(int count) {
    count = std::max(count, 0);
    // Copied before the resize, with zero handles, so added points coincide with the last one
    // until moved.
    KeyPoint last{_points.empty() ? GetTransform().Position() : _points.back().Position, {}, {}};
    _points.resize(size_t(count), last);
}

void BezierCurve::SetHandles(int index, glm::vec3 left, glm::vec3 right) {
    auto& point = _points.at(size_t(index));
    point.HandleLeft = left;
    point.HandleRight = right;
}

glm::vec3 BezierCurve::GetPointAt(float t) const {
    if (_points.empty())
        return GetTransform().Position();
    if (_points.size() == 1)
        return _points.front().Position;
    const float stretches = float(_points.size() - 1);
    const float scaled = std::clamp(t, 0.0f, 1.0f) * stretches;
    // Capped so that the next point exists: with four points, t = 1 scales to 3, giving index 2
    // and u = 1, the exact end.
    const size_t index = std::min(size_t(scaled), _points.size() - 2);
    const float u = scaled - float(index);
    const KeyPoint& a = _points[index];
    const KeyPoint& b = _points[index + 1];
    const glm::vec3 p0 = a.Position, p1 = a.Position + a.HandleRight, p2 = b.Position + b.HandleLeft,
                    p3 = b.Position;
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

// Ignores the handles, so it never exceeds the true curve length.
float BezierCurve::GetApproximateLength() const {
    float length = 0;
    for (size_t i = 1; i < _points.size(); ++i)
        length += glm::distance(_points[i - 1].Position, _points[i].Position);
    return length;
}

} // namespace Client::UiExtensions
