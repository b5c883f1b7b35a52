#pragma once

#include <cstdint>

namespace Client::Activities::DigitalActivities::ThatsOdd {

/// The tuning of that's odd.
struct ThatsOddActivitySettings {
    static constexpr int32_t MaxRounds = 4;
    /// Every fade of a picture, the ring's fill, the socket's fade-out and the waits after a
    /// round's record shows and after the pictures go.
    static constexpr float GlobalFadeTime = 0.75f;
    static constexpr float TimeBetweenRounds = 2.0f;
    /// World units between a dropped picture and the socket that still count as on it.
    static constexpr float MaxDistanceForAnswerSubmission = 0.7f;
    /// A picture glides back to its place, or into the socket, in this long.
    static constexpr float AnswerReturnMovementTime = 0.3f;
    static constexpr float EndOfRoundsWait = 3.5f;
};

} // namespace Client::Activities::DigitalActivities::ThatsOdd
