#pragma once

#include "engine/core/Color.h"

#include <cstdint>

namespace Engine {

/// One pixel of an image: bytes R, G, B, A.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(const Color& c);
    Color ToColor() const;
};

constexpr Color ColorFromBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
}

/// Packed as bytes R, G, B, A in memory order, clamped and rounded; vertex colours use it.
uint32_t PackRgba8(const Color& color);

/// From `from` to `to` by t clamped to 0..1.
Color LerpColor(const Color& from, const Color& to, float t);

} // namespace Engine
