#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Client::Activities::Activities2D::RaceToFind {

/// The tuning of the race.
struct RaceToFindActivitySettings {
    static constexpr float SpacingBetweenTiles = 20;
    static constexpr int32_t TargetTilesPerRow = 6;
    static constexpr float PercentageOfTilesToFillWithDistractions = 0.6f;
    static constexpr float MinTileSize = 80;
    static constexpr int32_t GameTimeSeconds = 30;
    static constexpr int32_t MillisecondsBetweenAudioPrompts = 5000;
    static constexpr int32_t RemoveDistractionsMinMs = 2000;
    static constexpr int32_t RemoveDistractionsMaxMs = 5500;
    static constexpr int32_t AlphaAnimationTimeMs = 400;
    static constexpr float PunchPositionAnimationTimeSeconds = 0.35f;
    static constexpr float PunchAnimationAmount = 0.05f;
    static constexpr float ScoreObjectMoveAmount = 1.0f;
    static constexpr int32_t ScoreObjectAliveTimeMilliseconds = 700;
    static constexpr int32_t ResultsMinAliveTime = 1500;
    static constexpr int32_t ScoreNeededForWellDone = 10;
};

/// Where the tiles of a player's grid go, in the canvas units of the grid's rectangle, whose
/// anchored positions count from its top left.
struct GridLayout {
    float TileSize = 0;
    int32_t Columns = 0;
    int32_t Rows = 0;
    float MarginX = 0;
    float MarginY = 0;
    int32_t Spaces() const noexcept { return Columns * Rows; }
    /// The anchored position of the tile in column `i` and row `j`.
    std::pair<float, float> Position(int32_t i, int32_t j) const;

    /// The largest tiles that put up to six in a row, no smaller than the least tile size.
    static GridLayout For(float width, float height);
};

/// How many distractions the grids hold: a share of the first grid's spaces but one.
int32_t SpacesToFill(int32_t spaces);

/// Player index to score, highest first; equal scores keep player order.
std::vector<std::pair<int32_t, int32_t>> OrderScores(const std::vector<int32_t>& scores);

} // namespace Client::Activities::Activities2D::RaceToFind
