#pragma once

#include <cstdint>

namespace Client::Activities::DigitalActivities::MotionMatch {

/// The tuning of motion match.
struct MotionMatchActivitySettings {
    static constexpr int32_t RowsTotal = 3;
    static constexpr int32_t RowElementsTotal = 8;
    static constexpr float TimeTotal = 60.0f;
    /// Wrong pairs that end the game.
    static constexpr int32_t LifeTotal = 3;
    static constexpr int32_t ParticleLifetimeInMs = 2000;
    /// The wait once the frame starts shrinking away.
    static constexpr float HideGameDurationSeconds = 1.0f;
    static constexpr int32_t TimeToShowCongratulationsScreenInMs = 4000;
    /// Canvas units a second a row's head moves.
    static constexpr float UnitMovePerSecond = 110.0f;
    /// What a closing gap's easing factor grows by in a second.
    static constexpr float UnitLerpPerSecond = 1.0f;
};

} // namespace Client::Activities::DigitalActivities::MotionMatch
