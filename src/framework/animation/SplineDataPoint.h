#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>

namespace Tech::Vexel::Splines {

/// Normalised, or the zero vector when its length is 0.00001 or less.
inline glm::vec3 SafeNormalize(glm::vec3 v) {
    float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0);
}

/// One point of a spline: where it is and its frame.
class SplineDataPoint {
public:
    SplineDataPoint() = default;
    SplineDataPoint(glm::vec3 position, glm::vec3 binormal, glm::vec3 normal, glm::vec3 tangent)
        : _position(position), _binormal(binormal), _normal(normal), _tangent(tangent) {}

    glm::vec3 Position() const noexcept { return _position; }
    glm::vec3 Binormal() const noexcept { return _binormal; }
    glm::vec3 Normal() const noexcept { return _normal; }
    glm::vec3 Tangent() const noexcept { return _tangent; }

    /// The factor is clamped to 0..1; the directions are interpolated and normalised again.
    SplineDataPoint Lerp(const SplineDataPoint& other, float factor) const {
        float f = std::clamp(factor, 0.0f, 1.0f);
        auto mix = [f](glm::vec3 a, glm::vec3 b) { return a + (b - a) * f; };
        return {mix(_position, other._position), SafeNormalize(mix(_binormal, other._binormal)),
                SafeNormalize(mix(_normal, other._normal)), SafeNormalize(mix(_tangent, other._tangent))};
    }

private:
    glm::vec3 _position{0.0f};
    glm::vec3 _binormal{0.0f};
    glm::vec3 _normal{0.0f};
    glm::vec3 _tangent{0.0f};
};

} // namespace Tech::Vexel::Splines
