#include "activities/soundmatch/SoundMatchRules.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace Client::Activities::DigitalActivities::SoundMatch;

/// A coin that answers the given tosses in order, and counts them.
struct Coin {
    std::deque<int32_t> tosses;
    int32_t used = 0;
    std::function<int32_t()> Function() {
        return [this] {
            ++used;
            const int32_t toss = tosses.empty() ? 0 : tosses.front();
            if (!tosses.empty())
                tosses.pop_front();
            return toss;
        };
    }
};

TEST(SoundMatchFilter, AGraphemeWithTwoSoundsKeepsOneWordChosenByTheCoin) {
    // cat (c /k/), city (c /s/), dog (d /d/), cow (c /k/).
    const std::vector<GraphemeSound> words{{1, 10}, {1, 11}, {2, 12}, {1, 10}};
    Coin dropEarlier{{1, 1}};
    // cat and city differ: 1 drops cat; then city and cow differ: 1 drops city.
    EXPECT_EQ(FilterGraphemePhonemePairs(words, dropEarlier.Function()), (std::vector<size_t>{2, 3}));
    EXPECT_EQ(dropEarlier.used, 2);
    Coin dropLater{{0}};
    // 0 drops city; cat and cow agree, so the group is done.
    EXPECT_EQ(FilterGraphemePhonemePairs(words, dropLater.Function()), (std::vector<size_t>{0, 2, 3}));
    EXPECT_EQ(dropLater.used, 1);
}

TEST(SoundMatchFilter, WordsThatAgreeAreKeptWithoutATossAndFillUpRepeatsThemInOrder) {
    const std::vector<GraphemeSound> words{{1, 10}, {2, 11}, {3, 12}};
    Coin coin;
    const auto kept = FilterGraphemePhonemePairs(words, coin.Function());
    EXPECT_EQ(coin.used, 0);
    EXPECT_EQ(FillUp(kept, 6), (std::vector<size_t>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(FillUp({0, 1, 2, 3, 4, 5, 6}, 6).size(), 7u);
    EXPECT_TRUE(FillUp({}, 6).empty());
}

TEST(SoundMatchGrid, EveryCountOfCardsGetsAGridWithRoomForAllOfThem) {
    struct Case {
        int32_t cards;
        GridShape shape;
    };
    // Twelve is the board; one to six are the final grid's distinct words.
    for (const auto& [cards, shape] : std::vector<Case>{{12, {4, 3}},
                                                        {8, {4, 2}},
                                                        {6, {3, 2}},
                                                        {5, {3, 2}},
                                                        {4, {2, 2}},
                                                        {3, {2, 2}},
                                                        {1, {2, 2}},
                                                        {7, {4, 2}}}) {
        EXPECT_EQ(GridFactors(cards), shape) << cards << " cards";
        EXPECT_GE(GridFactors(cards).Long * GridFactors(cards).Short, cards) << cards << " cards";
    }
}

TEST(SoundMatchGrid, TheCellFitsTheLongerAndTheShorterSide) {
    // 4 by 3 on 1320 by 820 with 24 between: (820 - 96) / 3 = 241.3 against (1320 - 96) / 4 = 306.
    EXPECT_NEAR(CellSide({4, 3}, 1320, 820, 24), 241.33f - 24, 0.01f);
    // A tall board: the same sides, turned.
    EXPECT_NEAR(CellSide({4, 3}, 820, 1320, 24), 241.33f - 24, 0.01f);
    // A wide, low board: the long side limits the cell.
    EXPECT_NEAR(CellSide({3, 2}, 700, 600, 20), (700 - 60) / 3.0f - 20, 0.01f);
}

TEST(SoundMatchLog, AWordWithoutItsGraphemeIsReportedInFull) {
    EXPECT_EQ(MissingGraphemeMessage("sh", "cat"),
              "Couldn't find sh in cat. Check the phonics are set correctly (and maybe implement a better "
              "system for handling those in the first place \u0CA0_\u0CA0).");
}

} // namespace
