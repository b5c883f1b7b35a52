#pragma once

#include <cstdint>
#include <string>

namespace Client::Activities::Activities2D::Find5 {

/// The tuning of find five.
struct Find5ActivitySettings {
    /// The pause after each phase, in milliseconds.
    static constexpr int32_t TimeBetweenBeats = 3000;
    /// What the strip before the colouring says ("Listen and Point"), and the strip before the
    /// differences, in the interface language.
    static std::string ColouringIntroText();
    static std::string SpotTheDifferenceIntroText();
    /// How long a spotted difference's circle takes to close, in seconds.
    static constexpr float SpotTheDifferenceCircleFillTime = 1.0f;
    /// Differences to spot, or all there are when fewer.
    static constexpr int32_t TargetNumberOfDifferences = 5;
};

} // namespace Client::Activities::Activities2D::Find5
