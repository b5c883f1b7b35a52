/*
 * Checks the race's grid layout and scoring rules on plain numbers, without a scene or a running
 * game. Areas go through GridLayout::For, whose count of spaces feeds SpacesToFill, and
 * OrderScores is tried on results of two players.
 */
#include "activities/racetofind/RaceToFindBoard.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Activities::Activities2D::RaceToFind;

TEST(RaceToFindGrid, TilesFillTheAreaSixInARowAtMost) {
    struct Case {
        float width, height, size;
        int32_t columns, rows;
        float marginX, marginY;
    };
    // 720 x 400: tiles of 100, 6 x 3, margins 10 and 30; a narrow area takes fewer, larger
    // columns than the least size allows; one player's wide area, two players' halves.
    const std::vector<Case> cases = {{720, 400, 100, 6, 3, 10, 30},
                                     {400, 400, 80, 4, 3, 10, 60},
                                     {1360, 640, 1240.0f / 6, 6, 2, 10, 103},
                                     {660, 640, 90, 6, 5, 10, 55}};
    // Neighbouring tiles lie 20 apart and what is left over is split between both sides: at 720
    // wide, 6 x 100 + 5 x 20 = 700, so 10 remains on each side.
    for (const auto& c : cases) {
        const auto grid = GridLayout::For(c.width, c.height);
        EXPECT_FLOAT_EQ(grid.TileSize, c.size) << c.width << " x " << c.height;
        EXPECT_EQ(grid.Columns, c.columns) << c.width << " x " << c.height;
        EXPECT_EQ(grid.Rows, c.rows) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(grid.MarginX, c.marginX) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(grid.MarginY, c.marginY) << c.width << " x " << c.height;
    }
    const auto grid = GridLayout::For(720, 400);
    EXPECT_EQ(grid.Spaces(), 18);
    EXPECT_EQ(SpacesToFill(grid.Spaces()), 10);
    // Rows go down in negative y, a step being the tile plus its gap: column 2, row 1 is 10 + 2 x
    // 120 and -(30 + 120).
    EXPECT_EQ(grid.Position(0, 0), std::make_pair(10.0f, -30.0f));
    EXPECT_EQ(grid.Position(2, 1), std::make_pair(250.0f, -150.0f));
}

TEST(RaceToFindScores, HighestFirstAndTiesKeepPlayerOrder) {
    // Each pair holds the player's index, from 0, and then the score.
    EXPECT_EQ(OrderScores({7, 5}), (std::vector<std::pair<int32_t, int32_t>>{{0, 7}, {1, 5}}));
    EXPECT_EQ(OrderScores({5, 7}), (std::vector<std::pair<int32_t, int32_t>>{{1, 7}, {0, 5}}));
    EXPECT_EQ(OrderScores({4, 4}), (std::vector<std::pair<int32_t, int32_t>>{{0, 4}, {1, 4}}));
    EXPECT_EQ(SpacesToFill(1), 0);
    EXPECT_EQ(SpacesToFill(0), 0);
}

} // namespace
