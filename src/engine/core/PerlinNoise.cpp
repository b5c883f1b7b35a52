/*
 * Computes smooth pseudo-random values over a plane divided into unit cells. PerlinNoise hashes
 * the four corners of the cell around a point through a shared permutation table, takes each
 * corner's gradient against the offset from that corner, and blends the four results with eased
 * weights. The table is built on first use and only read afterwards, so a result depends on the
 * coordinates alone.
 */
#include "engine/core/PerlinNoise.h"

#include <array>
#include <cmath>

namespace Engine {

namespace {

/// The reference permutation, repeated once so that lookups never wrap.
const std::array<int, 512>& Permutation() {
    static const std::array<int, 512> table = [] {
        constexpr int base[256] = {
            151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
            30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
            197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
            20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
            83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
            54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
            135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
            123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
            182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
            155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
            112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
            51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
            115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
            141, 128, 195, 78,  66,  215, 61,  156, 180};
        std::array<int, 512> doubled{};
        // The mask makes the second half equal the first: entry 256 is entry 0 again.
        for (int i = 0; i < 512; ++i)
            doubled[i] = base[i & 255];
        return doubled;
    }();
    return table;
}

// Eases 0..1 with zero slope at both ends, so neighbouring cells join without a crease; 0.5 gives
// 0.125 * (0.5 * -12 + 10) = 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Lerp(float a, float b, float t) { return a + t * (b - a); }

/// The dot product of the offset with one of eight gradients picked by the hash.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}

} // namespace

float PerlinNoise(float x, float y) {
    const auto& p = Permutation();
    const float fx = std::floor(x), fy = std::floor(y);
    // The mask repeats the pattern every 256 units and also handles negatives: x = -0.25 has floor
    // -1, hence xi 255 and dx 0.75.
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    // The largest index is 255 + 255 + 1 = 511, the last entry of the doubled table.
    const int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    const float value = Lerp(Lerp(Gradient(aa, dx, dy), Gradient(ba, dx - 1, dy), u),
                             Lerp(Gradient(ab, dx, dy - 1), Gradient(bb, dx - 1, dy - 1), u), v);
    // The two-dimensional noise lies within about ±1; moved into 0..1.
    return value * 0.5f + 0.5f;
}

} // namespace Engine
