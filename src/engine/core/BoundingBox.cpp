/*
 * Box, segment and frustum tests for finding what overlaps or may be in view. Boxes are kept as
 * centre and half-size, which lets Transformed and Intersects work from absolute values instead of
 * visiting eight corners. FromMatrix fills the planes that Intersects then tests.
 */
#include "engine/core/BoundingBox.h"
#include "engine/core/SegmentBox.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

// A default box is the point at the origin, so growing one keeps the origin inside; start from a
// first point instead.
void BoundingBox::Encapsulate(const glm::vec3& point) {
    *this = MinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void BoundingBox::Encapsulate(const BoundingBox& other) {
    *this = MinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

// Absolute values add up the reach of each axis: a quarter turn about z takes extents (2, 1, 0) to
// (1, 2, 0). `m` must be affine, as w is dropped.
BoundingBox BoundingBox::Transformed(const glm::mat4& m) const {
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1));
    glm::vec3 e{0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            e[row] += std::abs(m[col][row]) * extents[col];
    return {c, e};
}

bool SegmentMeetsBox(const BoundingBox& box, const glm::vec3& from, const glm::vec3& to) {
    // The part of the segment inside each pair of faces, narrowed axis by axis.
    const glm::vec3 direction = to - from;
    const glm::vec3 low = box.Min(), high = box.Max();
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to these faces, so dividing is no use: the start is either between them or the
        // segment misses. A segment of no length becomes a point test.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (from[axis] < low[axis] || from[axis] > high[axis])
                return false;
            continue;
        }
        // From x = 0 to 10, a box from 2 to 4 gives 0.2 and 0.4.
        float a = (low[axis] - from[axis]) / direction[axis];
        float b = (high[axis] - from[axis]) / direction[axis];
        if (a > b)
            std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave)
            return false;
    }
    return true;
}

void Frustum::CalculatePlanes(const glm::mat4& m, std::array<Plane, 6>& out) {
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Inside means -w <= x <= w, so r3 + r0 and r3 - r0 are both at least 0; y and z follow alike.
    glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        glm::vec3 n(raw[i]);
        float length = glm::length(n);
        if (length <= 0)
            length = 1;
        out[size_t(i)] = {n / length, raw[i].w / length};
    }
}

Frustum Frustum::FromMatrix(const glm::mat4& viewProjection) {
    Frustum f;
    CalculatePlanes(viewProjection, f.planes);
    return f;
}

bool Frustum::Intersects(const BoundingBox& box) const {
    for (const Plane& p : planes) {
        // The box's reach along the normal: extents (1, 2, 3) against (0, 1, 0) give 2, so a
        // centre at -2.5 is outside.
        float radius = std::abs(p.normal.x) * box.extents.x + std::abs(p.normal.y) * box.extents.y +
                       std::abs(p.normal.z) * box.extents.z;
        if (p.SignedDistance(box.center) < -radius)
            return false;
    }
    return true;
}

} // namespace Engine
