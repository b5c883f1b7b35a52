/*
 * Works out a player's grid from the size of its rectangle, the number of distractions for it and
 * the order of the final scores, as plain arithmetic that keeps no state.
 */
#include "activities/racetofind/RaceToFindBoard.h"

#include <algorithm>
#include <cmath>

namespace Client::Activities::Activities2D::RaceToFind {

using Settings = RaceToFindActivitySettings;

std::pair<float, float> GridLayout::Position(int32_t i, int32_t j) const {
    const float step = TileSize + Settings::SpacingBetweenTiles;
    return {MarginX + static_cast<float>(i) * step, -(MarginY + static_cast<float>(j) * step)};
}

GridLayout GridLayout::For(float width, float height) {
    const float s = Settings::SpacingBetweenTiles;
    int32_t c = Settings::TargetTilesPerRow;
    float g = (width - static_cast<float>(c) * s) / static_cast<float>(c);
    // At width 500 six columns give tiles of 63.3, under 80, so one column goes: five give (500 -
    // 100) / 5 = 80. A last single column keeps whatever size is left.
    while (g < Settings::MinTileSize && c > 1) {
        --c;
        g = (width - static_cast<float>(c) * s) / static_cast<float>(c);
    }
    GridLayout layout;
    layout.TileSize = g;
    // Too narrow for a tile: the layout keeps zero spaces, and the divisions by g below are not
    // reached.
    if (g <= 0)
        return layout;
    // A width that holds the columns exactly is not one short by rounding.
    layout.Columns = static_cast<int32_t>(std::floor(width / (g + s) + 1e-4f));
    // Takes off one gap per tile height: 600 high with tiles of 100 gives (600 - 120) / 100 = 4.8,
    // so four rows.
    layout.Rows = std::max(0, static_cast<int32_t>(std::floor((height - s * height / g) / g)));
    const float columns = static_cast<float>(layout.Columns), rows = static_cast<float>(layout.Rows);
    layout.MarginX = std::trunc(width - (g * columns + (columns - 1) * s)) / 2;
    layout.MarginY = std::trunc(height - (g * rows + (rows - 1) * s)) / 2;
    return layout;
}

int32_t SpacesToFill(int32_t spaces) {
    // One space is kept for the answer: 24 spaces give 0.6 * 23 = 13.8, so 13.
    return std::max(0, static_cast<int32_t>(std::floor(Settings::PercentageOfTilesToFillWithDistractions *
                                                       static_cast<float>(spaces - 1))));
}

std::vector<std::pair<int32_t, int32_t>> OrderScores(const std::vector<int32_t>& scores) {
    std::vector<std::pair<int32_t, int32_t>> ordered;
    for (size_t i = 0; i < scores.size(); ++i)
        ordered.emplace_back(static_cast<int32_t>(i), scores[i]);
    // std::sort promises no order among equals, so the index settles ties.
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return ordered;
}

} // namespace Client::Activities::Activities2D::RaceToFind
