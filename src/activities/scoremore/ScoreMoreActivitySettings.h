#pragma once

#include <algorithm>
#include <cstdint>

namespace Client::Activities::DigitalActivities::ScoreMore {

/// The tuning of score more, and the sums a round makes of it.
struct ScoreMoreActivitySettings {
    /// The first round's choices, and the fewest.
    static constexpr int32_t MinChoices = 2;
    static constexpr int32_t MaxChoices = 6;
    /// Up to this many choices fill the top row alone.
    static constexpr int32_t ChoicesPerRow = 3;
    static constexpr float GameLengthInSeconds = 30.0f;
    /// The wait after the choices start shrinking away.
    static constexpr float TimeBetweenRounds = 1.0f;
    static constexpr float ScaleInTime = 0.25f;
    static constexpr float ScaleOutTime = 0.9f;
    static constexpr float ParticleLifetimeSeconds = 5.0f;

    static constexpr int32_t ClampChoices(int32_t count) noexcept {
        return std::clamp(count, MinChoices, MaxChoices);
    }
    /// Whether the choice at `index` of `count` goes in the top row: up to three share it, more
    /// split with the larger half on top (4 as 2 + 2, 5 as 3 + 2, 6 as 3 + 3).
    static constexpr bool InTopRow(int32_t index, int32_t count) noexcept {
        return count <= ChoicesPerRow || index < (count + 1) / 2;
    }
};

} // namespace Client::Activities::DigitalActivities::ScoreMore
