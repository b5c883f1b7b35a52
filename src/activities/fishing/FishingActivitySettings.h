#pragma once

#include <cstdint>

namespace Client::Activities::Fishing {

/// The fishing game's tuning values.
struct FishingActivitySettings {
    /// Seconds between the asking pelican's repeated announcements.
    static constexpr float PlaySpokenWordTime = 2.0f;
    /// An automatic announcement is skipped unless more whole seconds than this have passed
    /// since the pelican last spoke.
    static constexpr float PlaySpokenWordTimeGap = 2.0f;
    /// Rounds (pelicans) in a game, and the least number of words a game accepts.
    static constexpr int32_t TotalPelicanForMatchingGame = 6;
    static constexpr float FishSpeedMin = 0.5f;
    static constexpr float FishSpeedMax = 0.85f;
    /// The chance in each round that a special fish joins.
    static constexpr float SpecialFishChance = 0.02f;
    /// Wrong fish in a row before the monkey comes to help.
    static constexpr int32_t NumberOfFailTimesBeforeMonkeyShowsUp = 2;
};

} // namespace Client::Activities::Fishing
