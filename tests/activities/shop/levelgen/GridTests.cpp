/*
 * Pins down the grid that level generation works on: where its cells lie, how areas turn and are
 * cut, how neighbours and searches treat the border, and how directions turn. The grid tests use
 * small grids on the fixture's Origin, blank or drawn as text with the top row first. Cells are
 * addressed as row then column, but area starts and extents are column then row.
 */
#include "LevelGenFixture.h"

#include "engine/scene/Transform.h"

namespace Client::Activities::OrvaneMart::Testing {
namespace {

using Grid = LevelGenTest;

TEST_F(Grid, IsCentredOnTheOriginWithOneUnitCells) {
    auto grid = Engine::New<GridArea>(Origin.Get(), 3, 2, 0);
    // Building the grid moves the origin object onto cell (0, 0): (3 - 1) / 2 = 1 to the left and
    // (2 - 1) / 2 = 0.5 back, which centres the area on zero.
    EXPECT_EQ(Origin->GetTransform().Position(), glm::vec3(-1, 0, -0.5f));
    EXPECT_EQ(grid->GetCellPosition(0, 0), glm::vec3(-1, 0, -0.5f));
    EXPECT_EQ(grid->GetCellPosition(1, 2), glm::vec3(1, 0, 0.5f));
    EXPECT_EQ(grid->Center(), glm::vec3(0));
    EXPECT_EQ(grid->AreaBounds().Size(), glm::vec3(3, 10, 2));
    EXPECT_EQ(GridAnchoring::GetAnchor(*grid, GridAnchorType::FromBottomRight).Column, 2);
    EXPECT_EQ(GridAnchoring::GetAnchor(*grid, GridAnchorType::Free).Column, 0);
}

TEST_F(Grid, AreasTurnAboutTheirStartAndAreCutAtTheEdge) {
    auto grid = Engine::New<GridArea>(Origin.Get(), 3, 2, 0);
    auto visited = [&](const CellArea& area, Direction orientation) {
        std::vector<std::pair<int, int>> cells;
        area.PerformOperationOnArea(
            *grid, [&](GridCell& cell) { cells.emplace_back(cell.Row, cell.Column); }, orientation);
        return cells;
    };
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(visited(CellArea({0, 0}, {2, 3}, GridAnchorType::FromBottomLeft), Direction::East),
              (Cells{{0, 0}, {0, 1}, {0, 2}}))
        << "turned East the extent is (3, -2): row 0 only, nothing of row -1";
    // Columns -2 to 2 are asked for; those off the grid are skipped without ending the walk.
    EXPECT_EQ(visited(CellArea({-2, 0}, {5, 1}, GridAnchorType::Free), Direction::North),
              (Cells{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_TRUE(visited(CellArea({-2, 0}, {1, 1}, GridAnchorType::Free), Direction::North).empty());
    // A negative extent walks backwards from the start, so column 2 comes before column 1.
    EXPECT_EQ(visited(CellArea({2, 1}, {-2, -1}, GridAnchorType::Free), Direction::North),
              (Cells{{1, 2}, {1, 1}}));

    EXPECT_FALSE(
        CellArea({0, 0}, {3, 1}, GridAnchorType::Free).IsAreaEntirelyWithinGrid(*grid, Direction::North))
        << "the far corner is the first index past the area";
    // The far corner is column 0 + 2, row 0 + 1, which is still a cell of the grid.
    EXPECT_TRUE(
        CellArea({0, 0}, {2, 1}, GridAnchorType::Free).IsAreaEntirelyWithinGrid(*grid, Direction::North));

    // Each axis grows away from the start and keeps its sign: -2 becomes -3, 3 becomes 4.
    CellArea grown({0, 0}, {-2, 3}, GridAnchorType::Free);
    grown.Expand({1, 1});
    EXPECT_EQ(grown.Area(), glm::ivec2(-3, 4));
}

TEST_F(Grid, NeighboursAndSearchesStayInside) {
    auto grid = GridFrom({"-#.", "##."});
    EXPECT_EQ(grid->CellInDirection(grid->Cell(1, 0), Direction::North), nullptr);
    EXPECT_EQ(grid->NeighbouringCells(grid->Cell(0, 0)).size(), 2u);

    int32_t matches = 0, orthogonal = 0;
    // Outside cells add to the matches but not to the orthogonal count. The table is indexed
    // column first with the centre at [1][1], so [1][2] is the cell to the north.
    auto table = grid->GetTypeAroundCell(0, 0, CellType::GeneratedObstacle, matches, orthogonal, true);
    EXPECT_EQ(matches, 5 + 3) << "five outside cells, the cell itself, its east and north-east neighbours";
    EXPECT_EQ(orthogonal, 1);
    EXPECT_TRUE(table[0][0]);
    EXPECT_FALSE(table[1][2]) << "the walkway above";

    std::vector<GridCell*> path;
    auto shelving = [](const GridCell& cell) { return cell.Type == CellType::GeneratedObstacle; };
    auto none = [](const GridCell& cell) { return cell.Type == CellType::None; };
    EXPECT_FALSE(grid->SearchUntilYouFind(path, grid->Cell(0, 2), Direction::East, shelving, none));
    EXPECT_TRUE(path.empty());
    // The path leaves out both the start and the cell found in column 2, so only column 1 remains.
    EXPECT_TRUE(grid->SearchUntilYouFind(path, grid->Cell(0, 0), Direction::East, shelving, none));
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0]->Column, 1);
}

TEST_F(Grid, DirectionsTurnAndFace) {
    using namespace DirectionExtensions;
    struct Case {
        Direction direction, opposite, clockwise, anticlockwise;
        float degrees;
        glm::vec3 forward;
    };
    for (const Case& c :
         {Case{Direction::North, Direction::South, Direction::East, Direction::West, 0, {0, 0, 1}},
          Case{Direction::East, Direction::West, Direction::South, Direction::North, 90, {1, 0, 0}},
          Case{Direction::South, Direction::North, Direction::West, Direction::East, 180, {0, 0, -1}},
          Case{Direction::West, Direction::East, Direction::North, Direction::South, 270, {-1, 0, 0}}}) {
        EXPECT_EQ(GetOpposite(c.direction), c.opposite);
        EXPECT_EQ(RotateClockwise(c.direction), c.clockwise);
        EXPECT_EQ(RotateAntiClockwise(c.direction), c.anticlockwise);
        EXPECT_EQ(AsRotation(c.direction).y, c.degrees);
        glm::vec3 forward = AsQuaternion(c.direction) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(forward, c.forward), 0.0f, 1e-5f) << ToString(c.direction);
    }
    EXPECT_THROW(GetOpposite(static_cast<Direction>(7)), Engine::InvalidOperationError);
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
