/*
 * Maps a linear share of time to an eased one with plain polynomials, in a form that fits the
 * function a Motion takes.
 */
#pragma once

namespace Tech::Vexel::Motions {

/// Ease curves for motions, from t = 0 to 1; the in-out curves switch halves at 0.5.
class MotionEase {
public:
    static float Linear(float t) { return t; }
    static float InQuad(float t) { return t * t; }
    static float OutQuad(float t) { return (2 - t) * t; }
    static float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1; }
    static float InCubic(float t) { return t * t * t; }
    // The cube of t - 1 runs from -1 to 0, so adding 1 gives 0 to 1.
    static float OutCubic(float t) { return (t - 1) * (t - 1) * (t - 1) + 1; }
    static float InOutCubic(float t) {
        return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    }
    static float InQuart(float t) { return t * t * t * t; }
    // An even power of t - 1 is positive, so it is subtracted from 1, where the odd powers are
    // added.
    static float OutQuart(float t) { return 1 - Pow((t - 1), 4); }
    static float InOutQuart(float t) { return t < 0.5f ? 8 * Pow(t, 4) : 1 - 8 * Pow(t - 1, 4); }
    static float InQuint(float t) { return Pow(t, 5); }
    static float OutQuint(float t) { return Pow(t - 1, 5) + 1; }
    // Both halves meet at 0.5: the second gives 16 * (-1/32) + 1 there.
    static float InOutQuint(float t) { return t < 0.5f ? 16 * Pow(t, 5) : 16 * Pow(t - 1, 5) + 1; }

private:
    static float Pow(float v, int n) {
        float r = 1;
        for (int i = 0; i < n; ++i)
            r *= v;
        return r;
    }
};

} // namespace Tech::Vexel::Motions
