#pragma once

#include "engine/core/Color.h"

namespace Engine {

/// A colour from hue, saturation and value, each 0 to 1 (a hue of 1 is red again).
constexpr Color ColorFromHSV(float h, float s, float v, float alpha = 1) {
    float scaled = (h - static_cast<float>(static_cast<int>(h))) * 6.0f;
    int sector = static_cast<int>(scaled);
    float f = scaled - static_cast<float>(sector);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector % 6) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
    }
}

} // namespace Engine
