/*
 * Runs level generation from drawing the grid size to placing hazards, and checks the finished
 * store as somebody walking through it would find it. The levels come from seeded draws, and the
 * main test prints the seed with a picture of the grid, so a failure can be repeated.
 * StandingCells turns a layout into a map of open floor and Reached floods that map from the
 * entrance. Comparing the two shows whether the aisles form one network, and the flooded cells
 * then decide which shelf items are in reach. Both maps share one column-by-column index, which
 * must stay in step.
 */
#include "LevelGenFixture.h"

#include "activities/shop/levelgen/LevelLayout.h"

#include "support/ErrorLines.h"

#include "engine/scene/Transform.h"

#include <deque>
#include <set>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

// Supplies the essential pieces a full generation asks for. One counter answers for whichever
// piece is requested, so the lookup ignores its argument, and _counter holds the reference for the
// length of the test.
class Generation : public LevelGenTest {
protected:
    void SetUp() override {
        LevelGenTest::SetUp();
        _counter = KeyPointTemplate("Counter", {});
        Essentials.AllPieces = {_counter.Get()};
        Essentials.GetEssentialPiece = [this](EssentialPiece) { return _counter.Get(); };
    }

    LevelLayout Generate() {
        // The size is the first thing drawn, so straight after Seed() both the size and the layout
        // follow from the seed.
        auto [columns, rows] = LevelGeneration::DrawGridSize(*Resources);
        // A new origin for each call keeps the walls of an earlier level out of the children that
        // are counted afterwards.
        Origin = Engine::SceneObject::CreateDetached("GridOrigin");
        return LevelGeneration::Generate(*Origin, columns, rows, *Resources, Essentials);
    }

    StoreEssentialPieces Essentials;

private:
    Engine::Ref<Engine::SceneObject> _counter;
};

/// The cells a child can stand on: aisles, and the margins that set pieces keep clear.
std::vector<char> StandingCells(GridArea& grid, const LevelLayout& layout) {
    // Cells are stored column by column: with 15 rows, row 2 of column 3 is at 3 * 15 + 2 = 47.
    // The elements are char because `at` hands out references to them, which std::vector<bool>
    // could not give.
    std::vector<char> open(static_cast<size_t>(grid.Columns() * grid.Rows()), 0);
    auto at = [&](int32_t row, int32_t column) -> char& {
        return open[static_cast<size_t>(column * grid.Rows() + row)];
    };
    for (int32_t row = 0; row < grid.Rows(); ++row)
        for (int32_t column = 0; column < grid.Columns(); ++column)
            at(row, column) = grid.Cell(row, column)
                                  .IsOfType({CellType::Walkway, CellType::WalkwayCore, CellType::Walkable,
                                             CellType::SetPiece});
    // The first pass opened every SetPiece cell, footprint and margin alike. This one closes the
    // footprints again, so it has to come second; what stays open is the margin.
    for (const auto& weak : layout.AllPieces) {
        GridPiece* piece = weak.Get();
        if (!piece || piece->Data->Type != ShelfType::SetPiece)
            continue;
        // The position is given as column then row, the reverse of grid.Cell(row, column).
        CellArea footprint({piece->Data->Column, piece->Data->Row}, piece->Dimensions(),
                           GridAnchorType::Free);
        footprint.PerformOperationOnArea(
            grid, [&](GridCell& cell) { at(cell.Row, cell.Column) = 0; }, piece->Data->FacingDirection);
    }
    return open;
}

/// The standing cells reached by walking from `start`, one step at a time along rows and columns.
std::vector<char> Reached(GridArea& grid, const std::vector<char>& open, const GridCell& start) {
    // A breadth-first flood. The start is marked without looking at `open`, so the caller must
    // make sure that it is a standing cell.
    std::vector<char> reached(open.size(), 0);
    auto index = [&](const GridCell& cell) {
        return static_cast<size_t>(cell.Column * grid.Rows() + cell.Row);
    };
    std::deque<const GridCell*> queue{&start};
    reached[index(start)] = 1;
    while (!queue.empty()) {
        const GridCell* cell = queue.front();
        queue.pop_front();
        for (GridCell* next : grid.NeighbouringCells(*cell))
            if (open[index(*next)] && !reached[index(*next)]) {
                // Marking a cell as it is queued, not as it is taken out, keeps it from being
                // queued twice.
                reached[index(*next)] = 1;
                queue.push_back(next);
            }
    }
    return reached;
}

TEST_F(Generation, EveryStoreIsOneWalkableNetworkWithEveryShelfInReach) {
    constexpr int Seeds = 200;
    for (uint64_t seed = 1; seed <= Seeds; ++seed) {
        Seed(seed);
        Wrenfold::Testing::ErrorLines errors;
        LevelLayout layout = Generate();
        GridArea& grid = *layout.Grid;
        std::string picture = DumpGrid(grid, layout.Hazards);
        SCOPED_TRACE("seed " + std::to_string(seed) + ":\n" + picture);

        // The message is evaluated only when the expectation fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(errors.Lines.empty()) << errors.Lines.front();
        EXPECT_LE(layout.Walkways->AttemptsMade(), WalkwayGenerator::MaxAttempts);
        EXPECT_TRUE(layout.Walkways->Succeeded());
        EXPECT_TRUE(layout.MissingKeyPoints().empty());
        EXPECT_EQ(picture.find('.'), std::string::npos) << "every cell left empty became shelving";

        auto open = StandingCells(grid, layout);
        // The door's cell, on the free floor kept inside the front.
        const GridCell& entrance = grid.Cell(0, 5);
        // The entrance is in row 0, so its index is just the column times the number of rows.
        ASSERT_TRUE(open[static_cast<size_t>(entrance.Column * grid.Rows())]);
        auto reached = Reached(grid, open, entrance);
        // Reached cells are a subset of the open ones, because the start was just found open and
        // the flood adds open cells only. Equal counts therefore mean equal sets.
        EXPECT_EQ(std::count(open.begin(), open.end(), 1), std::count(reached.begin(), reached.end(), 1))
            << "every aisle cell joins the entrance's";

        // Without this, a level with no shelving would pass the reach check by having nothing to
        // check.
        ASSERT_FALSE(layout.ItemShelving.empty());
        for (const auto& weak : layout.ItemShelving) {
            GridPiece* piece = weak.Get();
            ASSERT_NE(piece, nullptr);
            for (const auto& position : piece->ItemPositions) {
                glm::vec3 item = position->GetTransform().Position();
                bool inReach = false;
                for (int32_t row = 0; row < grid.Rows() && !inReach; ++row)
                    for (int32_t column = 0; column < grid.Columns() && !inReach; ++column)
                        if (reached[static_cast<size_t>(column * grid.Rows() + row)]) {
                            glm::vec3 stand = grid.GetCellPosition(row, column);
                            // Height is ignored. Cells are one unit apart, so an item over the
                            // next cell (1) or a diagonal one (about 1.41) is in reach, and one
                            // two cells away (2) is not.
                            inReach =
                                glm::distance(glm::vec2(item.x, item.z), glm::vec2(stand.x, stand.z)) < 1.5f;
                        }
                EXPECT_TRUE(inReach) << piece->Owner().Name() << " holds an item out of reach";
            }
        }
        EXPECT_FALSE(layout.PointsOfInterest.empty());

        EXPECT_GE(layout.Hazards.size(), 4u);
        EXPECT_LE(layout.Hazards.size(), 8u);
        for (size_t i = 0; i < layout.Hazards.size(); ++i)
            for (size_t j = 0; j < i; ++j) {
                const GridCell &a = *layout.Hazards[i].Cell, &b = *layout.Hazards[j].Cell;
                // Hazards are too close only when rows and columns are both within four. Cells
                // (3,2) and (7,6) fail, while (3,2) and (8,2) pass, being five rows apart.
                EXPECT_FALSE(std::abs(a.Row - b.Row) <= 4 && std::abs(a.Column - b.Column) <= 4)
                    << "hazards too close";
                EXPECT_EQ(a.Type, CellType::Walkway);
            }

        // Row 0 is the open front of the store: floor, and the lowest segment of each side wall.
        int wallsInRowZero = 0;
        float rowZero = grid.GetCellPosition(0, 0).z;
        // The filter leaves out shadows but still lets corner pieces through, so the name check
        // below also proves that no corner stands in row 0.
        for (const auto& child : Origin->Children())
            if (child->Name().starts_with("Wall") && !child->Name().starts_with("WallShadow") &&
                std::abs(child->GetTransform().Position().z - rowZero) < 0.01f) {
                ++wallsInRowZero;
                EXPECT_EQ(child->Name(), "Wall(Clone)");
            }
        EXPECT_EQ(wallsInRowZero, 2);
    }
}

TEST_F(Generation, GridSizesComeFromTheBoundsAndAKeyPointMissingIsNamed) {
    Resources->HorizontalGridSizeLowerBound = Resources->HorizontalGridSizeUpperBound = 21;
    // Both bounds can be drawn: thirty seeds have to produce 17, 18 and 19 and nothing else.
    Resources->VerticalGridSizeLowerBound = 17;
    Resources->VerticalGridSizeUpperBound = 19;
    std::set<int32_t> rows;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        Seed(seed);
        auto [columns, drawnRows] = LevelGeneration::DrawGridSize(*Resources);
        EXPECT_EQ(columns, 21);
        rows.insert(drawnRows);
    }
    EXPECT_EQ(rows, (std::set<int32_t>{17, 18, 19}));

    // This relies on the fixture listing the placement that holds the Register point last.
    Resources->StaticPlacements.pop_back();
    Wrenfold::Testing::ErrorLines errors;
    LevelLayout layout = Generate();
    EXPECT_EQ(layout.MissingKeyPoints(), (std::vector<std::string>{"Register"}));
    EXPECT_EQ(errors.Lines,
              (std::vector<std::string>{"Orvane Mart Level Generator is missing a Register Point, make "
                                        "sure one is placed inside a static piece"}));
    EXPECT_FALSE(layout.Hazards.empty()) << "the generation still completes";
}

TEST_F(Generation, ALaterKeyPointOfAKindReplacesAnEarlierOne) {
    // Second comes after First and sits under an inactive parent, so one template covers both the
    // replacing order and the search through inactive objects.
    auto twice = Engine::TemplateReader::ReadTemplate(nlohmann::json::parse(R"({"name": "Doors", "children": [
            {"name": "First", "components": [{"type": "KeyLevelPoint", "point": "entrance"}]},
            {"name": "Hidden", "active": false, "children": [
                {"name": "Second", "components": [{"type": "KeyLevelPoint", "point": "entrance"}]}]}]})"),
                                                      "doors.mould");
    LevelLayout layout;
    Wrenfold::Testing::ErrorLines errors;
    LevelGeneration::ProcessKeyPoints(layout, {twice.Get()});
    ASSERT_NE(layout.KeyPointOf(KeyPoint::Entrance), nullptr);
    EXPECT_EQ(layout.KeyPointOf(KeyPoint::Entrance)->Name(), "Second") << "inactive points count too";
    // One line for each missing kind and no more, so the repeated entrance is replaced without an
    // error being logged.
    EXPECT_EQ(errors.Lines.size(), 4u) << "the four other kinds are missing";
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
