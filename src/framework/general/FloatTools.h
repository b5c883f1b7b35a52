#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tech::General {

/// Comparisons of floats that forgive the last bits of rounding.
struct FloatTools {
    /// Equal within a millionth of the larger magnitude, or within a few of the smallest
    /// normal floats near zero: a progress read again after a frame that did not move counts
    /// as the same.
    static bool IsApproximately(float a, float b) {
        const float tolerance =
            std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min() * 8.0f);
        return std::abs(b - a) < tolerance;
    }
};

} // namespace Tech::General
