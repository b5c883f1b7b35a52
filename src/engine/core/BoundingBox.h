#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace Engine {

/// An axis-aligned box by centre and half-size.
struct BoundingBox {
    glm::vec3 center{0};
    glm::vec3 extents{0};

    static BoundingBox MinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    /// The eight corners; corner i lies on the high side of x when bit 0 of i is set, of y
    /// with bit 1 and of z with bit 2.
    std::array<glm::vec3, 8> Corners() const {
        std::array<glm::vec3, 8> corners;
        for (int i = 0; i < 8; ++i)
            corners[size_t(i)] = center + extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        return corners;
    }
    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const BoundingBox& other);
    /// The box around this one after `matrix`.
    BoundingBox Transformed(const glm::mat4& matrix) const;
    bool operator==(const BoundingBox&) const = default;
};

/// A plane n·p + d = 0 whose normal points into the frustum.
struct Plane {
    glm::vec3 normal{0, 1, 0};
    float distance = 0;
    float SignedDistance(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }
};

/// The six planes (left, right, bottom, top, near, far) of a projection × view matrix, for
/// GL clip space (-w..w in all three axes).
struct Frustum {
    std::array<Plane, 6> planes;

    /// Fills `out` without allocating.
    static void CalculatePlanes(const glm::mat4& viewProjection, std::array<Plane, 6>& out);
    static Frustum FromMatrix(const glm::mat4& viewProjection);
    /// False only when the box lies wholly outside one plane.
    bool Intersects(const BoundingBox& box) const;
};

} // namespace Engine
