#include "activities/activities2d/PuzzleGrid.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Client::Activities::Activities2D::Jigsaw;

TEST(PuzzleGrid, APointSnapsToTheCellAroundItAndBordersToTheLowerColumnThenRow) {
    // Three by three cells of one unit from (-1.5, -1).
    const Grid grid(1, 1, -1.5f, -1, 3, 3);
    struct Case {
        glm::vec3 point;
        PuzzleCoordinate cell;
        glm::vec3 snapped;
    };
    const Case cases[] = {
        {{-0.5f, 0, 7}, {0, 0}, {-1, -0.5f, 0}},  // the corner of four cells
        {{-1.5f, -1, 0}, {0, 0}, {-1, -0.5f, 0}}, // the grid's own corner
        {{1.5f, 2, 0}, {2, 2}, {1, 1.5f, 0}},     // the far corner
        {{0.2f, 0.7f, 0}, {1, 1}, {0, 0.5f, 0}},
        {{0.5f, 1.2f, 0}, {1, 2}, {0, 1.5f, 0}}, // on a column border
    };
    for (const auto& c : cases) {
        const auto snap = grid.GetSnapData(c.point);
        EXPECT_EQ(snap.Coordinate, c.cell) << c.point.x << "," << c.point.y;
        EXPECT_EQ(snap.Position, c.snapped) << c.point.x << "," << c.point.y;
    }
    // Off the board the point stays, its z too, and names no cell.
    const auto off = grid.GetSnapData({1.6f, 0, 3});
    EXPECT_EQ(off.Coordinate, PuzzleCoordinate::None());
    EXPECT_EQ(off.Position, glm::vec3(1.6f, 0, 3));
    EXPECT_EQ(off.Coordinate.ToString(), "(-1, -1)");
}

TEST(PuzzleGrid, ItDrawsABorderOnEveryCellEdgeAndHidesThemTogether) {
    auto parent = Engine::SceneObject::CreateDetached("Board");
    Grid grid(2, 1, -3, -1.5f, 3, 3);
    grid.GenerateLines(*parent, 3100);
    ASSERT_EQ(grid.Lines().size(), 8u);
    std::set<std::string> names;
    for (const auto& child : parent->Children())
        names.insert(child->Name());
    EXPECT_EQ(names, (std::set<std::string>{"GridLine_X_0", "GridLine_X_1", "GridLine_X_2", "GridLine_X_3",
                                            "GridLine_Y_0", "GridLine_Y_1", "GridLine_Y_2", "GridLine_Y_3"}));
    // The last vertical line runs up the right edge, the last horizontal one along the top.
    const auto& right = grid.Lines()[3]->Positions();
    EXPECT_EQ(right.front(), glm::vec3(3, -1.5f, 0));
    EXPECT_EQ(right.back(), glm::vec3(3, 1.5f, 0));
    const auto& top = grid.Lines()[7]->Positions();
    EXPECT_EQ(top.front(), glm::vec3(-3, 1.5f, 0));
    EXPECT_EQ(top.back(), glm::vec3(3, 1.5f, 0));
    EXPECT_EQ(grid.Lines()[0]->SharedMaterial()->RenderQueue(), 3100);
    EXPECT_EQ(grid.Lines()[0]->Style().startColor, Engine::Color(0, 0, 0, 1));
    grid.SetActive(false);
    for (const auto& line : grid.Lines())
        EXPECT_FALSE(line->Owner().ActiveSelf());
}

} // namespace
