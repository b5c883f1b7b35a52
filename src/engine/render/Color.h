#pragma once

#include <glm/vec4.hpp>

#include <cstdint>

namespace Engine {

/// A colour as four floats in 0..1 (values above 1 are allowed for bright light). Colours are
/// kept as authored: the pipeline does no gamma conversion, so a picked colour is the drawn one.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    /// From 0xRRGGBB and an alpha, the way palettes are written.
    static constexpr Color FromHex(uint32_t rgb, float alpha = 1) {
        return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
                float(rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color FromBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }

    constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }
    /// Packed as bytes R, G, B, A in memory order, clamped and rounded.
    uint32_t ToRgba8() const;

    static Color Lerp(const Color& from, const Color& to, float t);

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// One pixel of an image: bytes R, G, B, A.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(const Color& c);
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

} // namespace Engine
