#pragma once

namespace Client::Activities::DigitalActivities::WordTwister {

/// The tuning of word twister; times in seconds.
struct WordTwisterActivitySettings {
    /// The most words, one a round, in a run.
    static constexpr int MaxRounds = 4;
    /// Pieces along each side of a picture.
    static constexpr float ImageColumns = 2;
    /// Every fade in and out, and the waits after them.
    static constexpr float GlobalFadeTime = 0.5f;
    /// How long the thumbs-up stays over a solved picture.
    static constexpr float TimeToShowThumb = 2.5f;
    static constexpr float TimeBetweenRounds = 0.5f;
    /// The pause after each word of the review.
    static constexpr float TimeBetweenReviewReveal = 2.0f;
    /// One quarter turn of a piece.
    static constexpr float TimeToSpinPiece = 0.15f;
};

} // namespace Client::Activities::DigitalActivities::WordTwister
