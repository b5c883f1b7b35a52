#pragma once

#include <cstdint>

namespace Client::Activities::Activities2D::BalloonPop {

/// The tuning of balloon pop, in seconds where not said.
struct BalloonPopActivitySettings {
    static constexpr float GameDuration = 60.0f;
    /// A new balloon once more than this has passed since the last.
    static constexpr float TimeBetweenBalloons = 1.0f;
    /// Taps on the sky that end the game.
    static constexpr int32_t InvalidPopsAllowed = 3;
    /// A popped balloon goes after its burst.
    static constexpr float PopAnimationDuration = 1.0f;
    /// A balloon nobody popped goes this long after it appeared, well above the view.
    static constexpr float BalloonLifeSpan = 10.0f;
    /// The word's picture on the balloon, in world units.
    static constexpr float PictureSize = 0.75f;
};

} // namespace Client::Activities::Activities2D::BalloonPop
