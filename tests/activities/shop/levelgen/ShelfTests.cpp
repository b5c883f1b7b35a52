/*
 * Checks how drawn shelving turns into placed pieces. A cell is first described by a type and a
 * facing taken from its surroundings, then neighbouring descriptions are grouped into longer
 * spans, and finally a template of matching length is instantiated on the grid. The tests take
 * these steps one at a time, using the tileset and templates that the fixture loads in SetUp.
 * Grouping and piece choice draw on randomness, so those tests count outcomes over many draws
 * instead of expecting one.
 */
#include "LevelGenFixture.h"

#include "activities/shop/levelgen/LevelLayout.h"
#include "activities/shop/levelgen/ObstacleGenerator.h"
#include "activities/shop/levelgen/ShelfGenerator.h"

#include "engine/scene/Transform.h"

namespace Client::Activities::OrvaneMart::Testing {
namespace {

using Shelves = LevelGenTest;

// Gives the tests the shelf descriptions of BaseGenerator for a grid drawn by hand; its Generate
// does nothing, so the drawing stays as it is.
class Describer : public BaseGenerator {
public:
    using BaseGenerator::BaseGenerator;
    void Generate() override {}
};

/// "Type Facing" of the shelf at a cell.
std::string ShelfAt(GridArea& grid, int32_t row, int32_t column) {
    auto shelf = Describer(grid).FigureShelfNeeded(row, column);
    return std::string(ToString(shelf->Type)) + " " + std::string(ToString(shelf->FacingDirection));
}

TEST_F(Shelves, EachCellIsDescribedByTheShapeAroundIt) {
    struct Case {
        std::vector<std::string> map;
        int32_t row, column;
        std::string expected;
    };
    // Row 0 is the last string of a map. The first case shows that diagonal neighbours do not
    // join: the middle cell touches four others by its corners and is still Standalone. With
    // aisles on both sides, a horizontal run faces South and a vertical one East. In the
    // InvertedCorner case only the north-east diagonal of cell (2, 2) is open. In the last case
    // the side opposite the only neighbour lies off the grid, and the end faces the walkway to the
    // north instead.
    const Case cases[] = {
        {{"-----", "-#-#-", "--#--", "-#-#-", "-----"}, 2, 2, "Standalone South"},
        {{"-----", "-###-", "-----"}, 1, 1, "End West"},
        {{"-----", "-###-", "-----"}, 1, 2, "Edge South"},
        {{"-----", "-###-", "-----"}, 1, 3, "End East"},
        {{"---", "-#-", "-#-", "-#-", "---"}, 1, 1, "End South"},
        {{"---", "-#-", "-#-", "-#-", "---"}, 2, 1, "Edge East"},
        {{"---", "-#-", "-#-", "-#-", "---"}, 3, 1, "End North"},
        {{"----", "-##-", "-##-", "----"}, 1, 1, "Corner South"},
        {{"----", "-##-", "-##-", "----"}, 1, 2, "Corner East"},
        {{"----", "-##-", "-##-", "----"}, 2, 1, "Corner West"},
        {{"----", "-##-", "-##-", "----"}, 2, 2, "Corner North"},
        {{"-----", "-###-", "-###-", "-###-", "-----"}, 2, 2, "None North"},
        {{"-----", "-###-", "-###-", "-###-", "-----"}, 1, 2, "Edge South"},
        {{"-----", "-###-", "-###-", "-###-", "-----"}, 2, 1, "Edge West"},
        {{"-----", "-##--", "-###-", "-###-", "-----"}, 2, 2, "InvertedCorner North"},
        {{"#-", "#-", "#-"}, 1, 0, "Edge East"},
        {{"---", "##-"}, 0, 0, "End North"},
    };
    for (const auto& c : cases) {
        auto grid = GridFrom(c.map);
        EXPECT_EQ(ShelfAt(*grid, c.row, c.column), c.expected)
            << "row " << c.row << ", column " << c.column << " of\n"
            << DumpGrid(*grid);
    }
    EXPECT_TRUE(Describer(*GridFrom({"--", "--"})).GetShelves().empty());
}

/// Descriptions of the shelving of a drawn grid after grouping, as "row,column Type Facing span".
std::vector<std::string> Grouped(GridArea& grid, const LevelGenerationResources& resources) {
    std::vector<std::string> text;
    // Grouping works on the whole list of descriptions, and a shelf that ends up without a span is
    // written as "-".
    for (const auto& shelf : ShelfGrouper(resources).GroupShelves(Describer(grid).GetShelves()))
        text.push_back(std::to_string(shelf->Row) + "," + std::to_string(shelf->Column) + " " +
                       std::string(ToString(shelf->Type)) + " " +
                       std::string(ToString(shelf->FacingDirection)) + " " +
                       (shelf->Span ? std::to_string(*shelf->Span) : "-"));
    return text;
}

TEST_F(Shelves, RunsOfEdgesBecomeOnePieceAsLongAsTheTilesetHas) {
    // The first shelf of the list is an edge: it starts its run like any other.
    auto three = GridFrom({"#-----", "####--", "------"});
    EXPECT_EQ(Grouped(*three, *Resources),
              (std::vector<std::string>{"1,0 Edge South 3", "1,3 End East -", "2,0 End South -"}));
    // Columns 0 to 3 are edges and column 4 is the end, so the run of four splits into 3 + 1.
    auto four = GridFrom({"#-----", "#####-", "------"});
    EXPECT_EQ(Grouped(*four, *Resources), (std::vector<std::string>{"1,0 Edge South 3", "1,3 Edge South -",
                                                                    "1,4 End East -", "2,0 End South -"}))
        << "no edge piece is four long, so the fourth stands alone";

    // Vertical runs are grouped too: the edges in rows 2 to 4 become one piece of span 3, recorded
    // at its lowest row, while the ends stay separate.
    auto column = GridFrom({"---", "-#-", "-#-", "-#-", "-#-", "-#-", "---"});
    EXPECT_EQ(Grouped(*column, *Resources),
              (std::vector<std::string>{"1,1 End South -", "2,1 Edge East 3", "5,1 End North -"}));
}

TEST_F(Shelves, ARunNeverReachesFromOneRowIntoTheNext) {
    // Row-major order steps from the end of one row to the start of the next: edges that follow
    // one another in the list but not in the grid stay apart.
    auto grid = GridFrom({"-----", "#---#", "#---#", "-----"});
    auto descriptions = Describer(*grid).GetShelves();
    // Type and facing are overwritten so that all four shelves look alike and only their positions
    // can keep them apart. In the list (1, 4) is followed directly by (2, 0).
    for (auto& shelf : descriptions) {
        shelf->Type = ShelfType::Edge;
        shelf->FacingDirection = Direction::South;
    }
    auto grouped = ShelfGrouper(*Resources).GroupHorizontally(descriptions);
    // Each shelf stays alone with a span of 1, whereas the leftover edge from GroupShelves in the
    // test before has no span.
    ASSERT_EQ(grouped.size(), 4u);
    for (const auto& shelf : grouped)
        EXPECT_EQ(shelf->Span, 1) << shelf->ToString();
}

TEST_F(Shelves, CornersPairIntoPiecesOfTwo) {
    int horizontal = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // A fixed seed for each round makes the tally the same on every run; it has to be set
        // before the grouping draws its random choice.
        Seed(seed);
        auto grid = GridFrom({"----", "-##-", "-##-", "----"});
        auto grouped = Grouped(*grid, *Resources);
        ASSERT_EQ(grouped.size(), 2u);
        // The four corners of the block always form two pieces, and there are two ways to pair
        // them. The first entry tells which one was chosen: it starts at (1, 2) for one pairing
        // and at (1, 1) for the other.
        if (grouped[0] == "1,2 Corner East 2") {
            EXPECT_EQ(grouped[1], "2,1 Corner West 2");
            ++horizontal;
        } else {
            EXPECT_EQ(grouped, (std::vector<std::string>{"1,1 Corner South 2", "2,2 Corner North 2"}));
        }
    }
    EXPECT_GT(horizontal, 5) << "each pairing is tried first half of the time";
    EXPECT_LT(horizontal, 35);
}

TEST_F(Shelves, PiecesStandOnTheirCellAndRunFromIt) {
    auto grid = Engine::New<GridArea>(Origin.Get(), 6, 6, 0);
    // Places a shelf at cell (2, 2) and returns how far its piece stands from the centre of that
    // cell.
    auto place = [&](ShelfType type, Direction facing, int32_t span) {
        auto shelf = Engine::New<ShelfData>(2, 2);
        shelf->Type = type;
        shelf->FacingDirection = facing;
        shelf->Span = span;
        GridPiece* piece = ShelfGenerator::CreateShelf(*Resources, *grid, shelf);
        EXPECT_NE(piece, nullptr);
        EXPECT_EQ(piece->Data, shelf);
        return piece ? piece->Owner().GetTransform().Position() - grid->GetCellPosition(2, 2) : glm::vec3(99);
    };
    // A piece runs along its local +x, which points to -x once turned South and to -z once turned
    // East. It is therefore shifted by span - 1 = 2 cells, so that it still covers the cells from
    // (2, 2) upwards in column or row. Facing North it already runs that way and needs no shift.
    EXPECT_EQ(place(ShelfType::Edge, Direction::South, 3), glm::vec3(2, 0, 0));
    EXPECT_EQ(place(ShelfType::Edge, Direction::North, 3), glm::vec3(0));
    EXPECT_EQ(place(ShelfType::Edge, Direction::East, 3), glm::vec3(0, 0, 2));
    // A corner of two runs back along its local -z instead, and stays on its own cell.
    EXPECT_EQ(place(ShelfType::Corner, Direction::East, 2), glm::vec3(0));

    auto missing = Engine::New<ShelfData>(0, 0);
    missing->Type = ShelfType::Edge;
    missing->Span = 4;
    EXPECT_EQ(ShelfGenerator::CreateShelf(*Resources, *grid, missing), nullptr)
        << "no edge piece is four long";
    // One child for each of the four successful placements: the failed request leaves nothing
    // behind in the scene.
    EXPECT_EQ(Origin->ChildCount(), 4u);
    EXPECT_EQ(Origin->Child(0).Name(), "GridPosition: 2, 2, Type: Edge, Span 3, FacingDirection: South");
}

TEST_F(Shelves, OnlyPiecesFacingAnAisleHoldItemsOrDrawCustomers) {
    auto grid = Engine::New<GridArea>(Origin.Get(), 4, 4, 0);
    struct Case {
        ShelfType type;
        const char* piece;
        bool items, points;
    };
    // The shelf type decides, not just the template: "End" has an item position and a point of
    // interest, yet both answers are false when it is placed as Standalone or None. Corners hold
    // items but draw no customers.
    for (const Case& c :
         {Case{ShelfType::End, "End", true, true}, Case{ShelfType::Edge, "Edge1", true, true},
          Case{ShelfType::SetPiece, "Stand", true, true}, Case{ShelfType::Corner, "Corner1", true, false},
          Case{ShelfType::InvertedCorner, "Inverted", true, false},
          Case{ShelfType::Standalone, "End", false, false}, Case{ShelfType::None, "End", false, false}}) {
        auto shelf = Engine::New<ShelfData>(1, 1);
        shelf->Type = c.type;
        GridPiece* piece = ShelfGenerator::InstantiatePiece(*grid, shelf, *Shelf.Loader()(c.piece));
        EXPECT_EQ(ShelfGenerator::IsViableShelving(*piece), c.items) << ToString(c.type);
        EXPECT_EQ(ShelfGenerator::IsViableForPointsOfInterest(*piece), c.points) << ToString(c.type);
    }
    // The Middle template has no item positions at all.
    EXPECT_FALSE(ShelfGenerator::IsViableShelving(
        *ShelfGenerator::InstantiatePiece(*grid, Engine::New<ShelfData>(0, 0), *Shelf.Loader()("Middle"))));
}

TEST_F(Shelves, TilesetsHandOutPiecesByLength) {
    int firstOfTwo = 0;
    Tileset->CornerPieceReferences = {"Corner1", "Corner2", "Fridge"};
    // Changed references take effect only after loading again.
    Tileset->LoadAllPieces(Shelf.Loader());
    for (int i = 0; i < 200; ++i) {
        Engine::SceneObject* piece = Tileset->GetCornerPiece(2);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->GetComponent<GridPiece>()->Dimensions().x, 2);
        firstOfTwo += piece->Name() == "Corner2" ? 1 : 0;
    }
    // Corner2 and Fridge are the two pieces of length 2, so each should come up about 100 times in
    // 200 draws; the bounds leave about four standard deviations on either side.
    EXPECT_GT(firstOfTwo, 70);
    EXPECT_LT(firstOfTwo, 130);
    EXPECT_EQ(Tileset->GetCornerPiece(3), nullptr);
    EXPECT_EQ(Tileset->GetPiece(ShelfType::Corner)->Name(), "Corner1") << "no length asks for one";
    // Set pieces are not handed out through GetPiece, even though the tileset lists some.
    EXPECT_EQ(Tileset->GetPiece(ShelfType::SetPiece), nullptr);
    EXPECT_EQ(Tileset->GetPiece(ShelfType::End)->Name(), "End");

    Tileset->EndPieceReferences = {"End", "Wall", "Missing", "Edge1"};
    Tileset->LoadAllPieces(Shelf.Loader());
    // Loading replaces the earlier list, since the End loaded in SetUp is not counted again, and
    // the remaining pieces keep the order of their references.
    ASSERT_EQ(Tileset->LoadedEndPieces.Pieces().size(), 2u)
        << "a template without a grid piece, or none, is left out";
    EXPECT_EQ(Tileset->LoadedEndPieces.Pieces()[1].SceneNode->Name(), "Edge1");
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
