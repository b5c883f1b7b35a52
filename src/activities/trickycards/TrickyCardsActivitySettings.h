#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Client::Activities::DigitalActivities::TrickyCards {

/// The tuning of tricky cards, and the few sums a run makes of it.
struct TrickyCardsActivitySettings {
    static constexpr int32_t MaxRounds = 5;
    /// The pause after each card is dealt; half of it between the turn-downs, and the waits
    /// around the spoken target word and at the end of a round.
    static constexpr float SecondsBetweenCardReveal = 1.5f;
    /// Swaps of a round on top of its difficulty.
    static constexpr int32_t StartingTimesToShuffle = 3;
    static constexpr int32_t StartingShuffleTimeInMs = 1200;
    /// Each difficulty step takes this off a swap.
    static constexpr int32_t ShuffleDecrementInMs = 100;
    /// How long the tapped card shows its face before the verdict.
    static constexpr float TimeToReveal = 2.0f;
    static constexpr float TimeBetweenRounds = 1.0f;
    /// The height of a swap's arc as a share of its half width: the outer cards' full circle
    /// would rise over the top bar and sink below the screen.
    static constexpr float SwapArcSquash = 0.45f;
    /// Cards dealt, and words, in a round.
    static constexpr int32_t CardsOnScreen = 3;

    /// Three words a round, no word twice; left-over words are not dealt.
    static constexpr int32_t RoundsFor(size_t words) noexcept {
        return static_cast<int32_t>(std::min<size_t>(words / CardsOnScreen, MaxRounds));
    }
    /// The difficulty counts rounds from 1.
    static constexpr int32_t SwapsFor(int32_t difficulty) noexcept {
        return difficulty + StartingTimesToShuffle;
    }
    static constexpr int32_t SwapMsFor(int32_t difficulty) noexcept {
        return StartingShuffleTimeInMs - difficulty * ShuffleDecrementInMs;
    }
};

} // namespace Client::Activities::DigitalActivities::TrickyCards
