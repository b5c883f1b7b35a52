#pragma once

#include <cstdint>

namespace Client::Activities::Activities2D::Find5 {

/// The tuning of find five.
struct Find5ActivitySettings {
    /// The pause after each phase, in milliseconds.
    static constexpr int32_t TimeBetweenBeats = 3000;
    /// How long a spotted difference's circle takes to close, in seconds.
    static constexpr float SpotTheDifferenceCircleFillTime = 1.0f;
    /// Differences to spot, or all there are when fewer.
    static constexpr int32_t TargetNumberOfDifferences = 5;
};

} // namespace Client::Activities::Activities2D::Find5
