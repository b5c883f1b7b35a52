#pragma once

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Client::UiExtensions {

/// A smooth path through key points in world space, each with a handle on either side: between
/// two neighbours it is the cubic curve from one point, pulled by its right handle and the next
/// point's left handle, to the next point. Parameter 0 is the first key point, 1 the last, and
/// every stretch between neighbours takes an equal share.
class BezierCurve : public Engine::Cloneable<BezierCurve, Engine::Component> {
public:
    struct KeyPoint {
        glm::vec3 Position{0};
        /// Offsets from the point.
        glm::vec3 HandleLeft{0};
        glm::vec3 HandleRight{0};
    };

    int PointCount() const noexcept { return int(_points.size()); }
    /// New points start where the last one is; none is at the object's position.
    void SetPointCount(int count);
    const KeyPoint& Point(int index) const { return _points.at(size_t(index)); }
    void SetPointPosition(int index, glm::vec3 position) { _points.at(size_t(index)).Position = position; }
    void SetHandles(int index, glm::vec3 left, glm::vec3 right);

    /// The point at `t` (clamped to 0..1); the one key point's position when there is only one.
    glm::vec3 GetPointAt(float t) const;
    /// The sum of the straight distances between neighbouring key points.
    float GetApproximateLength() const;

private:
    std::vector<KeyPoint> _points;
};

} // namespace Client::UiExtensions
