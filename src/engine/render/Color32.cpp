/*
 * Converts float colours to bytes and back, and blends them; both byte conversions share ToByte.
 */
#include "engine/render/Color32.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Clamping first keeps bright values above 1 from wrapping round; 0.5 becomes 127.5 and rounds to
// 128.
uint8_t ToByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

uint32_t PackRgba8(const Color& c) {
    // Red takes the lowest byte, so opaque red packs to 0xFF0000FF.
    return uint32_t(ToByte(c.r)) | uint32_t(ToByte(c.g)) << 8 | uint32_t(ToByte(c.b)) << 16 |
           uint32_t(ToByte(c.a)) << 24;
}

Color LerpColor(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Color32 Color32::From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Color32::ToColor() const { return ColorFromBytes(r, g, b, a); }

} // namespace Engine
