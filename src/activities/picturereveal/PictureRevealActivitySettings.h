#pragma once

#include <cstdint>

namespace Client::Activities::Activities2D::PictureReveal {

/// The tuning of picture reveal.
struct PictureRevealActivitySettings {
    /// Rounds per game, at most.
    static constexpr int32_t TargetRounds = 5;
    /// Mask pixels: half the side of the square the wand wipes, and the wand's step.
    static constexpr int32_t BrushSize = 20;
    static constexpr int32_t BackToStartingPositionTimeMs = 750;
    /// A whole sweep at normal speed.
    static constexpr float SecondsToRevealImage = 10;
    /// Leg durations shrink by this once an answer is given.
    static constexpr float EraserSpeedMultiplierOnceAnswerSelected = 0.25f;
    /// Spacing of the letter grids.
    static constexpr float SpaceBetweenTiles = 10;
    static constexpr float LetterSocketMaxSize = 60;
    /// World units between a dropped letter and a socket that takes it.
    static constexpr float MaxDistanceFromSocketNeeded = 0.2f;
    /// Extra letters in the letter grid.
    static constexpr int32_t LetterDistractions = 4;
    /// Seconds of every fade of the game.
    static constexpr float GlobalFadeTime = 0.3f;
    static constexpr int32_t NumberOfAnswerButtons = 3;
};

} // namespace Client::Activities::Activities2D::PictureReveal
