/*
 * A small colour value whose operators work on all four components, alpha included. Nothing is
 * clamped, so sums and products can leave the 0 to 1 range: White() + Black() has an alpha of 2.
 * Use WithAlpha afterwards where the alpha must be kept.
 */
#pragma once

#include <glm/vec4.hpp>

#include <cstdint>

namespace Engine {

/// A linear RGBA colour with float components, 0 to 1.
struct Color {
    // A default colour is opaque black, unlike Clear(), whose alpha is 0.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}
    /// From 0xRRGGBB or, with alpha, 0xRRGGBBAA.
    static constexpr Color Hex(uint32_t rgb) {
        // 0xFF8000 gives 1, 128 / 255 (about 0.502) and 0. Bits above the lowest 24 are ignored,
        // so a value with alpha belongs in HexAlpha.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
    }
    static constexpr Color HexAlpha(uint32_t rgba) {
        return {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f,
                (rgba & 0xff) / 255.0f};
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    glm::vec4 ToVec4() const { return {r, g, b, a}; }

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

} // namespace Engine
