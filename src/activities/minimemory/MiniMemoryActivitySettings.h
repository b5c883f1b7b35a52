#pragma once

#include <glm/vec2.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Client::Activities::DigitalActivities::MiniMemory {

/// The tuning of mini memory, and the sums a round makes of it.
struct MiniMemoryActivitySettings {
    static constexpr int32_t NumRounds = 3;
    /// Cards of the first round; a round never deals more.
    static constexpr int32_t StartingCards = 6;
    /// Fewer words leave no card to search for.
    static constexpr size_t FewestWords = 2;

    static constexpr float CardRotateTime = 0.65f;
    static constexpr float CardPopTime = 0.65f;
    static constexpr float CardPopStartScale = 0.05f;
    static constexpr float SecondsBetweenDeals = 0.09f;
    static constexpr float SecondsBeforeReveal = 1.0f;
    static constexpr float SecondsBetweenReveals = 0.75f;
    static constexpr float SecondsBetweenHides = 0.15f;
    static constexpr float BarTweenTime = 0.55f;
    static constexpr float BarLeaveTime = 0.65f;
    static constexpr float SecondsAfterBarMove = 0.5f;
    static constexpr float SecondsAfterReadyScreen = 0.33f;
    static constexpr float SecondsBeforeStarburst = 0.1f;
    static constexpr float FlyOffTime = 0.44f;
    static constexpr float SecondsBetweenFlyOffs = 0.065f;
    static constexpr float SecondsBetweenRounds = 0.5f;
    /// Cards fly off to this share of the view's width, right of its left edge.
    static constexpr float OffscreenViewportX = 1.2f;
    static constexpr float StarburstSeconds = 5.0f;

    /// Centre to centre of two neighbouring cards, in world units.
    static constexpr glm::vec2 CardPitch{2.7f, 3.15f};
    /// The longer side of a card's picture, in world units.
    static constexpr float PictureSize = 1.7f;

    /// The largest even number not above the last round's cards and the words: 6 with six
    /// words or more, 4 with four or five, 2 with two or three, none with fewer.
    static constexpr int32_t CardsFor(int32_t lastRound, size_t words) noexcept {
        const int32_t most = static_cast<int32_t>(std::min<size_t>(words, static_cast<size_t>(lastRound)));
        return most - most % 2;
    }
    /// Two rows once there are four cards or more, else one.
    static constexpr int32_t ColumnsFor(int32_t cards) noexcept {
        return cards >= 4 ? (cards + 1) / 2 : cards;
    }
    /// Where the card at `index` of `cards` lies in the grid, from the grid's centre, filled
    /// row by row from the top left.
    static constexpr glm::vec2 CardPlace(int32_t index, int32_t cards) noexcept {
        const int32_t columns = std::max(ColumnsFor(cards), 1);
        const int32_t rows = (cards + columns - 1) / columns;
        const int32_t column = index % columns;
        const int32_t row = index / columns;
        return {(static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * CardPitch.x,
                (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * CardPitch.y};
    }
};

} // namespace Client::Activities::DigitalActivities::MiniMemory
