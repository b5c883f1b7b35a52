/*
 * Keeps one corner and a size, and computes the edges, the centre and the hit tests from them on
 * demand.
 */
#pragma once

#include <glm/vec2.hpp>

namespace Engine {

/// An axis-aligned rectangle by its lower-left corner and size (y grows upward).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}

    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr glm::vec2 Position() const { return {x, y}; }
    constexpr glm::vec2 Size() const { return {width, height}; }
    constexpr glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Left and lower edges are inside, right and upper ones are not: of {0, 0, 10, 10} and {10, 0,
    // 10, 10}, only the second contains x = 10.
    constexpr bool Contains(glm::vec2 p) const {
        return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax();
    }
    // Strict comparisons, so rectangles that merely share an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Engine
