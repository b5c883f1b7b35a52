/*
 * Tests the flash phonics rules without any display: how tiles take and free cells on the board,
 * and how the focused sound and its word are chosen. The board tests count occupied cells, since
 * the number left decides whether a pair, a lone letter or nothing appears. The word tests go from
 * a single match, through choosing within one list, to choosing among several phonics.
 */
#include "activities/flashphonics/FlashPhonicsRules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Client::Activities::Activities2D::FlashPhonics;
using Tuning = FlashPhonicsTuning;

TEST(FlashPhonicsBoard, TheInitialPairsFillEightOfTwentyCellsOnDistinctCells) {
    PhonicBoard board;
    std::set<int32_t> cells;
    for (int i = 0; i < Tuning::InitialSpawnPair; ++i) {
        const auto pair = board.SpawnPair();
        ASSERT_EQ(pair.size(), 2u);
        EXPECT_EQ(pair[0].Type, PhonicElementType::Letter);
        EXPECT_EQ(pair[1].Type, PhonicElementType::Picture);
        EXPECT_TRUE(PhonicBoard::PlaysSpawnSound(pair));
        for (const auto& tile : pair) {
            EXPECT_FALSE(tile.Distraction);
            EXPECT_GE(tile.Lifetime, Tuning::ElementLiftTimeMinSeconds);
            EXPECT_LE(tile.Lifetime, Tuning::ElementLiftTimeMaxSeconds);
            EXPECT_TRUE(board.IsOccupied(tile.Cell));
            cells.insert(tile.Cell);
        }
    }
    EXPECT_EQ(board.Cells(), 20);
    EXPECT_EQ(board.Occupied(), 8);
    // A set drops repeats, so eight entries prove that no cell was dealt twice.
    EXPECT_EQ(cells.size(), 8u);
}

TEST(FlashPhonicsBoard, ANearlyFullGridGivesALoneSilentLetterThenNothing) {
    PhonicBoard board;
    // Nine pairs take 18 of the 20 cells and the distraction one more. The single cell left has
    // room for a letter but not for its picture.
    for (int i = 0; i < 9; ++i)
        board.SpawnPair();
    const auto distraction = board.SpawnDistraction(true);
    ASSERT_TRUE(distraction);
    EXPECT_TRUE(distraction->Distraction);
    EXPECT_EQ(distraction->Type, PhonicElementType::Letter);
    ASSERT_EQ(board.Occupied(), 19);

    const auto lone = board.SpawnPair();
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_EQ(lone[0].Type, PhonicElementType::Letter);
    EXPECT_FALSE(PhonicBoard::PlaysSpawnSound(lone));

    EXPECT_TRUE(board.SpawnPair().empty());
    EXPECT_FALSE(board.SpawnDistraction(true));

    // A tile that leaves frees its cell for the next spawn, which takes exactly that cell.
    board.Free(lone[0].Cell);
    EXPECT_FALSE(board.IsOccupied(lone[0].Cell));
    // Only one cell is free, which makes the outcome certain even though the board chooses the
    // cell.
    const auto next = board.SpawnPair();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].Cell, lone[0].Cell);
}

TEST(FlashPhonicsBoard, WithoutADistractionPhonicNoDistractionEverSpawns) {
    PhonicBoard board;
    EXPECT_FALSE(board.SpawnDistraction(false));
    EXPECT_EQ(board.Occupied(), 0);
    EXPECT_THROW(PhonicBoard(-1), std::invalid_argument);
    // Cells are numbered from 0 to 19, so 20 is the first number outside the board.
    EXPECT_THROW(board.Free(20), std::out_of_range);
}

TEST(FlashPhonicsFocusWord, TheWordMustHoldTheGraphemeWithoutRegardToCase) {
    struct Case {
        const char* word;
        const char* grapheme;
        bool holds;
    };
    // The empty grapheme needs its own rule, because a plain substring search finds an empty
    // string in any word. In "sock" the s alone is not enough for "sh".
    for (const auto& c : std::initializer_list<Case>{{"Sun", "s", true},
                                                     {"fish", "sh", true},
                                                     {"SHIP", "sh", true},
                                                     {"sock", "sh", false},
                                                     {"cat", "", false},
                                                     {"", "a", false}})
        EXPECT_EQ(WordContainsGrapheme(c.word, c.grapheme), c.holds) << c.word << " / " << c.grapheme;

    EXPECT_EQ(MissingGraphemeMessage("cat", "sh"),
              "The word `cat` doesn't contains the focused phonic `sh`!");
}

TEST(FlashPhonicsFocusWord, AWordLackingTheGraphemeIsPassedOverAndNoneLeftEndsTheGame) {
    // Repeated so that a choice varying from call to call would be caught picking "cat" or "dog".
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ChooseFocusWord({"cat", "ship", "dog"}, "sh"), "ship");
    EXPECT_FALSE(ChooseFocusWord({"cat", "dog"}, "sh"));
    EXPECT_FALSE(ChooseFocusWord({}, "sh"));
}

TEST(FlashPhonicsFocusWord, APhonicWithoutAWordThatShowsItGivesWayToTheNext) {
    // An American lesson pairs "cookie" with the b of "biscuit": the game plays the next sound.
    const std::vector<PhonicWords> lesson{{"b", {"cookie"}}, {"d", {"cat", "dog"}}, {"p", {"pig"}}};
    // The result holds two indices: phonic 1 is "d", and word 1 is "dog" in that phonic's full
    // list, with the unsuitable "cat" still counted. "p" would fit too, but the earlier phonic
    // wins.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ChooseFocus(lesson), (FocusChoice{1, 1}));
    // Only the phonic is checked, because both "sun" and "six" suit the s.
    EXPECT_EQ(ChooseFocus({{"s", {"sun", "six"}}, {"d", {"dog"}}})->Phonic, 0u);
    EXPECT_FALSE(ChooseFocus({{"b", {"cookie"}}, {"ch", {"fries"}}}));
    EXPECT_FALSE(ChooseFocus({}));
}

} // namespace
