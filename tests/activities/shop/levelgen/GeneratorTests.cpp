/*
 * Checks the steps of level generation one at a time, mostly on small grids drawn as text, where
 * the expected cells can be worked out by hand. GridFrom reads such a map and DumpGrid writes one,
 * both with the highest row first, so the last string is row 0. In them '.' is an empty cell, '-'
 * walkway, '=' walkway core and '#' generated shelving. Tests that need a certain outcome first
 * narrow Resources, for example to fixed nodes only, and then run a single generator. The last
 * tests leave the grid and cover the stored tileset turn and the reading of resource documents.
 */
#include "LevelGenFixture.h"

#include "activities/shop/levelgen/HazardSpots.h"
#include "activities/shop/levelgen/LevelLayout.h"
#include "activities/shop/levelgen/ObstacleGenerator.h"
#include "activities/shop/levelgen/SetPieceGenerator.h"
#include "activities/shop/levelgen/WalkwayGenerator.h"

#include "app/services/StorageFixture.h"
#include "support/ErrorLines.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Transform.h"

namespace Client::Activities::OrvaneMart::Testing {
namespace {

using Generators = LevelGenTest;
using Node = WalkwayGenerator::WalkwayNode;

// The core path includes both node cells, so columns 1 to 7 give seven cells. The incoming
// direction is the direction of travel on arrival: the walkway enters the east node from its west
// side and still counts as East.
TEST_F(Generators, AWalkwayBetweenTwoNodesOfARowIsStraight) {
    auto grid = GridFrom({"..........", "..........", "..........", "..........", ".........."});
    WalkwayGenerator generator(*grid, *Resources);
    Node west(grid->Cell(2, 1)), east(grid->Cell(2, 7));
    auto walkway = generator.AttemptWalkway(west, east);
    ASSERT_NE(walkway, nullptr);
    EXPECT_EQ(walkway->StartNodeOutgoingDirection, Direction::East);
    EXPECT_EQ(walkway->EndNodeIncomingDirection, Direction::East);
    ASSERT_EQ(walkway->CorePath.size(), 7u);
    for (size_t i = 0; i < walkway->CorePath.size(); ++i) {
        EXPECT_EQ(walkway->CorePath[i]->Row, 2);
        EXPECT_EQ(walkway->CorePath[i]->Column, 1 + static_cast<int32_t>(i));
    }
}

TEST_F(Generators, AWalkwayKeepsItsBandClearOfBlockedCells) {
    // From (1,1) to (5,7): going north first bends at (5,1), going east first at (1,7). The
    // cell next to the first bend is blocked, so only the east-first walkway can be built.
    auto grid = GridFrom(
        {"..........", "..........", "X.........", "..........", "..........", "..........", ".........."});
    WalkwayGenerator generator(*grid, *Resources);
    Node start(grid->Cell(1, 1)), end(grid->Cell(5, 7));
    // ConstructWalkway builds the one route that leaves in the given direction, and returns null
    // when its band is blocked.
    EXPECT_EQ(generator.ConstructWalkway(start, end, Direction::North), nullptr);
    // AttemptWalkway is given no direction, so it is repeated to show that it ends on the open
    // route every time and does not give up after the blocked one.
    for (int i = 0; i < 10; ++i) {
        auto walkway = generator.AttemptWalkway(start, end);
        ASSERT_NE(walkway, nullptr);
        EXPECT_EQ(walkway->StartNodeOutgoingDirection, Direction::East);
        EXPECT_EQ(walkway->EndNodeIncomingDirection, Direction::North);
        // Seven cells along row 1, then four more up column 7 to row 5. The bend is counted once.
        EXPECT_EQ(walkway->CorePath.size(), 11u);
    }
}

TEST_F(Generators, ANetworkThatStaysOneSidedIsTriedTwentyFiveTimesThenUsed) {
    // Two fixed nodes and no random ones: both walkways leave the west node eastwards, so it
    // is only ever joined on one side.
    Resources->StaticWalkwayNodes = {{GridAnchorType::Free, {2, 2}}, {GridAnchorType::Free, {12, 2}}};
    Resources->MinWalkwayNodes = Resources->MaxWalkwayNodes = 0;
    Resources->PunchOutCheckSpacings = {1};
    Wrenfold::Testing::ErrorLines errors;
    auto grid = Engine::New<GridArea>(Origin.Get(), 15, 5, 0);
    WalkwayGenerator generator(*grid, *Resources);
    generator.GenerateWalkways();
    EXPECT_EQ(generator.AttemptsMade(), 25);
    EXPECT_FALSE(generator.Succeeded());
    EXPECT_EQ(errors.Lines,
              (std::vector<std::string>{
                  "Walkways failed to generate too many times in a row, and we've been left with a "
                  "bung generation!"}));
    // The network is still marked: a band three wide whose core lies wholly inside, and whose
    // core cells are then punched out to None for shelving.
    EXPECT_EQ(DumpGrid(*grid), "...............\n"
                               ".-------------.\n"
                               ".-...........-.\n"
                               ".-------------.\n"
                               "...............\n");
}

// The same nodes as in the test before, so the two pictures differ only in the core row, which
// here stays '='.
TEST_F(Generators, CoreCellsStayWhenPunchingOutIsOff) {
    Resources->StaticWalkwayNodes = {{GridAnchorType::Free, {2, 2}}, {GridAnchorType::Free, {12, 2}}};
    Resources->MinWalkwayNodes = Resources->MaxWalkwayNodes = 0;
    Resources->PunchOutShelfSpacing = false;
    Wrenfold::Testing::ErrorLines errors;
    auto grid = Engine::New<GridArea>(Origin.Get(), 15, 5, 0);
    WalkwayGenerator(*grid, *Resources).GenerateWalkways();
    EXPECT_EQ(DumpGrid(*grid), "...............\n"
                               ".-------------.\n"
                               ".-===========-.\n"
                               ".-------------.\n"
                               "...............\n");
}

TEST_F(Generators, RandomNodesKeepApartAndInside) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Seed(seed);
        auto origin = Engine::SceneObject::CreateDetached("Origin");
        auto grid = Engine::New<GridArea>(origin.Get(), 24, 20, 0);
        WalkwayGenerator generator(*grid, *Resources);
        // Only the base walkways are generated, as this is the step that fills the node list.
        generator.GenerateBaseWalkways();
        const auto& nodes = generator.Nodes();
        // Fixed nodes come first in the list, so the random ones start at this index. The spacing
        // is checked among the random nodes only.
        size_t fixed = Resources->StaticWalkwayNodes.size();
        ASSERT_GE(nodes.size(), fixed + 2);
        for (size_t i = fixed; i < nodes.size(); ++i) {
            const GridCell& cell = *nodes[i]->Cell;
            EXPECT_GE(cell.Column, 1);
            // With 24 columns the last one allowed is 21, two short of the last cell, 23.
            EXPECT_LT(cell.Column, grid->Columns() - 2) << "its walkway square's far corner must be a cell";
            EXPECT_LT(cell.Row, grid->Rows() - 2);
            for (size_t j = fixed; j < i; ++j) {
                // Rows and columns must each differ by more than the spacing, so two random nodes
                // far apart in columns may still not share a row.
                EXPECT_GT(std::abs(cell.Column - nodes[j]->Cell->Column), Resources->WalkwayNodeSpacing);
                EXPECT_GT(std::abs(cell.Row - nodes[j]->Cell->Row), Resources->WalkwayNodeSpacing);
            }
        }
    }
}

TEST_F(Generators, LargeBlocksOfShelvingAreCutUntilTooSmall) {
    // A block of 7 rows by 10 columns with walkway all round it. Maps list the highest row first,
    // hence 14 - row.
    std::vector<std::string> map(15, std::string(18, '-'));
    for (int row = 4; row <= 10; ++row)
        for (int column = 4; column <= 13; ++column)
            map[static_cast<size_t>(14 - row)][static_cast<size_t>(column)] = '.';
    auto grid = GridFrom(map);
    ObstacleGenerator obstacles(*grid);
    obstacles.Generate();
    // One cut splits the block and one more goes through each half, which makes three. Each cut is
    // three cells wide: rows 6 to 8 and columns 6 to 8 become walkway. The 2 by 5 pieces that
    // remain are too small to cut again.
    EXPECT_EQ(obstacles.CutsMade(), 3);
    std::string expected;
    for (int row = 14; row >= 0; --row) {
        for (int column = 0; column < 18; ++column) {
            bool half = (row >= 4 && row <= 5) || (row >= 9 && row <= 10);
            bool kept = half && ((column >= 4 && column <= 5) || (column >= 9 && column <= 13));
            expected += kept ? '#' : '-';
        }
        expected += '\n';
    }
    EXPECT_EQ(DumpGrid(*grid), expected);

    struct Case {
        std::vector<std::string> map;
        int cuts;
    };
    // The first block, 3 wide and 7 long, is cut once. The second has the same outline but lacks
    // two opposite corners, leaving only five full rows, and is not cut. The third is as large as
    // the first but lies against the top edge of the grid, with no walkway beyond it, and is not
    // cut either.
    const Case blocks[] = {
        {{"-----", "-...-", "-...-", "-...-", "-...-", "-...-", "-...-", "-...-", "-----"}, 1},
        {{"-----", "--..-", "-...-", "-...-", "-...-", "-...-", "-...-", "-..--", "-----"}, 0},
        {{"-...-", "-...-", "-...-", "-...-", "-...-", "-...-", "-...-", "-----"}, 0},
    };
    for (const auto& block : blocks) {
        auto small = GridFrom(block.map);
        ObstacleGenerator cutter(*small);
        cutter.Generate();
        EXPECT_EQ(cutter.CutsMade(), block.cuts) << DumpGrid(*small);
    }
}

TEST_F(Generators, SetPiecesStandAgainstTheWallsNearAWalkway) {
    auto grid = GridFrom({"......", "-.....", "-.....", "-.....", "-.....", "-....."});
    // Areas are given as column and row, then width and height. These two calls replace the drawn
    // walkway: column 0 becomes empty along the wall and column 1 becomes the walkway beside it.
    grid->SetCellAreaType({0, 0}, {1, 6}, CellType::None);
    grid->SetCellAreaType({1, 0}, {1, 6}, CellType::Walkway);
    auto fridge = Shelf.Loader()("Fridge")->GetComponent<GridPiece>();
    std::vector<GridPiece*> placed;
    EXPECT_FALSE(
        SetPieceGenerator::TryPlace(placed, *Resources, *grid, *fridge, grid->Cell(1, 0), Direction::East))
        << "two cells down from row 1 reach below the grid";
    ASSERT_TRUE(
        SetPieceGenerator::TryPlace(placed, *Resources, *grid, *fridge, grid->Cell(2, 0), Direction::East));
    // The refused attempt before must have added nothing to the list.
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->Data->Type, ShelfType::SetPiece);
    EXPECT_EQ(placed[0]->Data->FacingDirection, Direction::East);
    // The fridge covers rows 2 and 1, and a margin of one cell at each end extends that to rows 3
    // and 0.
    for (int row = 0; row <= 3; ++row)
        EXPECT_EQ(grid->GetCellType(row, 0), CellType::SetPiece)
            << "the footprint and its margin, row " << row;
    EXPECT_EQ(grid->GetCellType(2, 1), CellType::Walkway) << "a margin over the walkway leaves it";
    // From row 5 the fridge would cover rows 5 and 4, and its margin would fall on row 3, which
    // belongs to the first piece.
    EXPECT_FALSE(
        SetPieceGenerator::TryPlace(placed, *Resources, *grid, *fridge, grid->Cell(5, 0), Direction::East))
        << "its margin would touch the first";
    auto stand = Shelf.Loader()("Stand")->GetComponent<GridPiece>();
    // The walkway is in column 1, four columns from this cell.
    EXPECT_FALSE(
        SetPieceGenerator::TryPlace(placed, *Resources, *grid, *stand, grid->Cell(3, 5), Direction::West))
        << "no walkway within two cells";

    for (uint64_t seed = 1; seed <= 10; ++seed) {
        Seed(seed);
        // A chance of zero must rule corner pieces out altogether, whatever the seed.
        Resources->CornerSetPieceChance = 0;
        // Eight equal rows with walkways in columns 2 and 7, each two cells from a side wall, so
        // pieces can stand along both.
        auto open = GridFrom(std::vector<std::string>(8, "..-....-.."));
        auto pieces = SetPieceGenerator::GenerateSetPieces(*Resources, *open);
        for (GridPiece* piece : pieces) {
            EXPECT_NE(piece->Owner().Name(), "CornerStand");
            EXPECT_TRUE(piece->Data->Row > 0 || piece->Data->Column == open->Columns() - 1)
                << "only a right-wall piece, which runs upwards, may stand on row 0";
        }
    }
}

TEST_F(Generators, WallsStandOnThreeEdgesAndShadowsCoverTheStore) {
    auto grid = Engine::New<GridArea>(Origin.Get(), 4, 3, 0);
    WallAndFloorGenerator::PlaceWallsAndFloors(*grid, *Resources);
    // Each entry reads row,column@turn, measured from cell (0, 0). Entries keep the order of the
    // origin's children, so the comparisons below also fix the order of placing: row by row, then
    // by column.
    std::map<std::string, std::vector<std::string>> placed;
    for (const auto& child : Origin->Children()) {
        glm::vec3 at = child->GetTransform().Position() - grid->GetCellPosition(0, 0);
        float turn = child->GetTransform().EulerAngles().y;
        // Clones of one template are gathered under its plain name. Turns are rounded before the
        // remainder is taken, so 359.99 becomes 0 and not 360.
        placed[child->Name().substr(0, child->Name().find("(Clone)"))].push_back(
            std::to_string(static_cast<int>(std::lround(at.z))) + "," +
            std::to_string(static_cast<int>(std::lround(at.x))) + "@" +
            std::to_string(static_cast<int>(std::lround(turn)) % 360));
    }
    EXPECT_EQ(placed["Floor"].size(), 12u);
    // The side walls face each other at 90 and 270 and the back wall is turned by 180. Row 0 has
    // only its two side pieces, as the front is open.
    EXPECT_EQ(placed["Wall"],
              (std::vector<std::string>{"0,0@90", "0,3@270", "1,0@90", "1,3@270", "2,1@180", "2,2@180"}));
    EXPECT_EQ(placed["WallCorner"], (std::vector<std::string>{"2,0@90", "2,3@180"}));

    std::vector<std::pair<glm::vec3, glm::vec3>> shadows;
    for (const auto& child : Origin->Children())
        if (child->Name().starts_with("WallShadow") || child->Name().starts_with("FloorShadow"))
            shadows.emplace_back(child->GetTransform().Position() - grid->Center(),
                                 child->GetTransform().LocalScale());
    // The shadows are told apart by their order below, so the count has to be right before they
    // are indexed.
    ASSERT_EQ(shadows.size(), 4u);
    EXPECT_EQ(shadows[0].second, glm::vec3(4, 1, 3));
    EXPECT_NEAR(shadows[0].first.y, 0.03f, 1e-6f);
    // Each wall shadow stands 0.03 inside its wall: half of 4 columns is 2, less 0.03 gives 1.97,
    // and half of 3 rows gives 1.47 for the back. The first scale value is the length of the wall,
    // 3 at the sides and 4 at the back.
    EXPECT_NEAR(shadows[1].first.x, -1.97f, 1e-5f);
    EXPECT_EQ(shadows[1].second, glm::vec3(3, 1, 1));
    EXPECT_NEAR(shadows[2].first.x, 1.97f, 1e-5f);
    EXPECT_NEAR(shadows[3].first.z, 1.47f, 1e-5f);
    EXPECT_EQ(shadows[3].second, glm::vec3(4, 1, 1));
}

TEST_F(Generators, HazardsStandAtTheBandsEdgeBackedByShelving) {
    // A north-south walkway at column 3 between shelving.
    auto grid = GridFrom({"##-=-##", "##-=-##", "##-=-##", "##-=-##", "##-=-##", "##-=-##"});
    WalkwayGenerator generator(*grid, *Resources);
    Node south(grid->Cell(0, 3)), north(grid->Cell(5, 3));
    std::vector<std::unique_ptr<WalkwayGenerator::Walkway>> walkways;
    walkways.push_back(generator.ConstructWalkway(south, north, Direction::North));
    ASSERT_NE(walkways[0], nullptr);
    auto spots = HazardSpots::FindSpots(*grid, 1, walkways);
    // The core path has six cells. Without the two node cells four remain, in rows 1 to 4, with
    // one spot on each side.
    ASSERT_EQ(spots.size(), 8u) << "two for each core cell but the node cells";
    for (size_t i = 0; i < spots.size(); i += 2) {
        // The spots alternate between east and west of the core, and each one faces back towards
        // it.
        EXPECT_EQ(spots[i].Cell->Column, 4);
        EXPECT_EQ(spots[i].Facing, Direction::West);
        EXPECT_EQ(spots[i + 1].Cell->Column, 2);
        EXPECT_EQ(spots[i + 1].Facing, Direction::East);
    }
    // SetCellType takes row then column. The first change is to the cell behind the spot at (2,4),
    // the second to the cell of the spot at (3,4) itself.
    grid->SetCellType(2, 5, CellType::SetPiece);
    grid->SetCellType(3, 4, CellType::GeneratedObstacle);
    auto fewer = HazardSpots::FindSpots(*grid, 1, walkways);
    EXPECT_EQ(fewer.size(), 5u) << "no spot before a set piece, and none on a side that is shelving";

    // The earlier list of eight is used here. Its rows differ by three at most and its columns by
    // two, so once one spot is chosen the spacing of four rules out the rest, even though eight
    // were asked for.
    auto chosen = HazardSpots::ChooseSpots(spots, 8, 4);
    EXPECT_EQ(chosen.size(), 1u) << "every other spot lies within four rows and columns of the first";
    EXPECT_TRUE(HazardSpots::ChooseSpots(spots, 0, 4).empty());
}

// The core runs along column 0, so its west side would be column -1. The east side gives no spot
// either, although shelving stands behind column 1.
TEST_F(Generators, ANodeNearTheEdgeGivesNoSpotOutsideTheGrid) {
    auto grid = GridFrom({"=-#", "=-#", "=-#", "=-#"});
    WalkwayGenerator generator(*grid, *Resources);
    Node south(grid->Cell(0, 0)), north(grid->Cell(3, 0));
    std::vector<std::unique_ptr<WalkwayGenerator::Walkway>> walkways;
    walkways.push_back(generator.ConstructWalkway(south, north, Direction::North));
    EXPECT_TRUE(HazardSpots::FindSpots(*grid, 1, walkways).empty());
}

// The tileset turn is kept in Preferences, so each test puts its storage to use before it starts
// and releases it afterwards.
class TilesetTurns : public testing::Test {
protected:
    void SetUp() override { _storage.Use(); }
    void TearDown() override { _storage.Release(); }
    Client::Testing::FreshStorage _storage;
};

TEST_F(TilesetTurns, PlaysGoThroughTheTilesetsInTurnAndRemember) {
    std::vector<int32_t> used;
    for (int play = 0; play < 4; ++play) {
        used.push_back(LevelGenerationResources::TakeTilesetTurn(3));
        // Unloading between plays makes the next turn come from what was stored, so a turn kept
        // only in memory would show up as a repeated 0.
        Engine::Preferences::Unload();
    }
    EXPECT_EQ(used, (std::vector<int32_t>{0, 1, 2, 0}));
    // The stored value is the next turn, not the last one used: after 0, 1, 2, 0 it is 1.
    EXPECT_EQ(Engine::Preferences::GetInt(LevelGenerationResources::TilesetPreference), 1);

    // A stored turn can be too large once there are fewer tilesets. It starts again at 0 and is
    // not wrapped, since 5 % 2 would give 1.
    Engine::Preferences::SetInt(LevelGenerationResources::TilesetPreference, 5);
    EXPECT_EQ(LevelGenerationResources::TakeTilesetTurn(2), 0);
    EXPECT_EQ(Engine::Preferences::GetInt(LevelGenerationResources::TilesetPreference), 1);
}

TEST(LevelResources, DocumentsThatCannotWorkAreRefused) {
    // The texts must be well-formed JSON. Otherwise the parser would throw its own error type and
    // the rule under test would never be reached.
    auto read = [](const char* text) {
        return LevelGenerationResources::FromJson(nlohmann::json::parse(text));
    };
    const char* valid = R"({"grid-columns": [10, 10], "grid-rows": [8, 8], "tilesets": ["A"],
                            "static-walkway-nodes": [{"cell": [2, 2]}]})";
    EXPECT_EQ(read(valid)->MinHazards, 4) << "a key left out keeps the value of a new asset";
    // An upper bound below the lower one is refused.
    EXPECT_THROW(read(R"({"grid-columns": [10, 9], "grid-rows": [8, 8], "tilesets": ["A"],
                           "static-walkway-nodes": [{"cell": [2, 2]}]})"),
                 Engine::InvalidArgumentError);
    // The same document as the valid one, but without its walkway nodes.
    EXPECT_THROW(read(R"({"grid-columns": [10, 10], "grid-rows": [8, 8], "tilesets": ["A"]})"),
                 Engine::InvalidArgumentError);
    // The key is misspelt on purpose: the document must be refused, not read with default columns.
    EXPECT_THROW(read(R"({"grid-colums": [10, 10], "grid-rows": [8, 8], "tilesets": ["A"],
                           "static-walkway-nodes": [{"cell": [2, 2]}]})"),
                 Engine::InvalidArgumentError);
    EXPECT_THROW(OrvaneMartTileset::FromJson(nlohmann::json::parse(R"({"edge-piece": ["A"]})")),
                 Engine::InvalidArgumentError);
    auto origin = Engine::SceneObject::CreateDetached("Origin");
    // The box is 20 units longer than the grid on both floor axes: 10 columns give 30 in x and 8
    // rows give 28 in z.
    EXPECT_EQ(LevelGeneration::NavigationBoxSize(*Engine::New<GridArea>(origin.Get(), 10, 8, 0)),
              glm::vec3(30, 10, 28));
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
