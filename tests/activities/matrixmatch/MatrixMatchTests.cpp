/*
 * Checks three things: how a list of word pairs is laid out as a grid with one piece for each
 * different pair, which data type a lesson hands the game, and how the matrix data finds a cell by
 * coordinates or by its two words. The plan tests compare each piece with the input cell it points
 * back to, so they hold for shuffled and unshuffled plans alike.
 */
#include "activities/matrixmatch/MatrixMatchActivity.h"
#include "activities/matrixmatch/WordMatrixActivityData.h"

#include "activities/ActivityDataExtensions.h"
#include "activities/GameConfiguration.h"

#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Client::Activities::DigitalActivities::MatrixMatch;
using Cells = std::vector<std::pair<std::string, std::string>>;

// The sides form the outer loop, so the cells come row by row: red, blue over cat, dog gives
// red-cat, blue-cat, red-dog, blue-dog.
Cells Complete(const std::vector<std::string>& tops, const std::vector<std::string>& sides) {
    Cells cells;
    for (const auto& side : sides)
        for (const auto& top : tops)
            cells.emplace_back(top, side);
    return cells;
}

TEST(MatrixPlan, EachAxisHasItsOwnWordsAndEveryCellItsPiece) {
    const struct {
        const char* What;
        Cells Matrix;
        // Both counts include one extra line for the words themselves. Two words on each axis give
        // 3 by 3, and an empty matrix still gives 1 by 1.
        int32_t Rows, Columns;
        size_t Pieces;
    } cases[] = {
        {"two by two", Complete({"red", "blue"}, {"cat", "dog"}), 3, 3, 4},
        {"three along the top, one down the side", Complete({"red", "blue", "green"}, {"cat"}), 2, 4, 3},
        {"one along the top, three down the side", Complete({"red"}, {"cat", "dog", "hen"}), 4, 2, 3},
        {"a missing cell", {{"red", "cat"}, {"blue", "cat"}, {"red", "dog"}}, 3, 3, 3},
        {"a pair listed twice", {{"red", "cat"}, {"red", "cat"}}, 2, 2, 1},
        {"no cells", {}, 1, 1, 0},
    };
    for (const auto& c : cases) {
        for (bool shuffle : {false, true}) {
            const auto plan = MatrixPlan::Of(c.Matrix, shuffle);
            EXPECT_EQ(plan.Rows(), c.Rows) << c.What;
            EXPECT_EQ(plan.Columns(), c.Columns) << c.What;
            ASSERT_EQ(plan.Pieces.size(), c.Pieces) << c.What;
            std::set<std::pair<int32_t, int32_t>> places;
            for (const auto& piece : plan.Pieces) {
                // Each piece's cell is where its own two words meet, inside the grid.
                ASSERT_GE(piece.Row, 1) << c.What;
                ASSERT_LT(piece.Row, plan.Rows()) << c.What;
                ASSERT_GE(piece.Column, 0) << c.What;
                ASSERT_LT(piece.Column, plan.Columns() - 1) << c.What;
                // Row 0 holds no pieces, so a piece's row is one ahead of its index in Vertical,
                // while its column indexes Horizontal directly.
                EXPECT_EQ(plan.Horizontal[static_cast<size_t>(piece.Column)], c.Matrix[piece.Cell].first);
                EXPECT_EQ(plan.Vertical[static_cast<size_t>(piece.Row - 1)], c.Matrix[piece.Cell].second);
                places.emplace(piece.Row, piece.Column);
            }
            // The set drops repeated places, so equal sizes mean that no two pieces share a cell.
            EXPECT_EQ(places.size(), plan.Pieces.size()) << c.What << ": one piece a cell";
        }
    }
}

TEST(MatrixMatchGame, ALessonGivesTheMatrixOwnData) {
    Client::Activities::GameConfiguration<MatrixMatchGame> configuration;
    EXPECT_EQ(configuration.LessonDataType(), std::type_index(typeid(WordMatrixActivityData)));
    MatrixMatchGame::RegisterDataMakers();
    EXPECT_NE(Client::Classroom::Curriculum::ActivityDataMakers::MakerOf("WordMatrixActivityData"), nullptr);
}

TEST(WordMatrixActivityData, TheCellsGoRowByRowTheFirstWordsAcross) {
    auto word = [](const std::string& id) {
        auto made = Engine::New<Orvane::Curriculum::Data::Objects::CurriculumWord>();
        made->ID = Orvane::Curriculum::Data::DocumentID(id);
        return Client::Activities::ActivityDataExtensions::Convert(made, nullptr, "a test");
    };
    const std::vector<Client::Activities::WordElement> tops{word("a1"), word("a2")},
        sides{word("b1"), word("b2"), word("b3")};
    std::vector<WordMatrixActivityData::Cell> cells;
    for (const auto& side : sides)
        for (const auto& top : tops)
            cells.push_back({top, side, std::nullopt});
    // With two words across, index 5 is 2 * 2 + 1: the second top word with the third side word,
    // which is cell (1, 2) below.
    cells[5].Output = word("made");
    WordMatrixActivityData matrix(cells);
    EXPECT_EQ(matrix.GridX(), 2);
    EXPECT_EQ(matrix.GridY(), 3);
    EXPECT_TRUE(matrix.GetCell(1, 2).InputA == tops[1] && matrix.GetCell(1, 2).InputB == sides[2]);
    EXPECT_TRUE(matrix.GetCellOutput(tops[1], sides[2]) == cells[5].Output);
    // A cell without an output gives an empty optional rather than an error.
    EXPECT_FALSE(matrix.GetCellOutput(tops[0], sides[2]).has_value());
    // Rows run from 0 to 2, so 3 is the first index past the end.
    EXPECT_THROW(matrix.GetCell(0, 3), std::out_of_range);
    EXPECT_THROW(matrix.GetCell(-1, 0), std::out_of_range);
}

} // namespace
