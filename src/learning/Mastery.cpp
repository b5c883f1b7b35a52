/*
 * Turns mastery points into a fraction of the threshold.
 */
#include "learning/Mastery.h"

#include <algorithm>

namespace GameWorld::Learning::Core::Elements {

float Mastery::GetMasteryPercentage() const noexcept {
    // Both casts matter: as integers, 2 / 3 would give 0, not about 0.67.
    float fraction = static_cast<float>(std::max(0, Points)) / static_cast<float>(MasteryCountThreshold);
    return std::clamp(fraction, 0.0f, 1.0f);
}

} // namespace GameWorld::Learning::Core::Elements
