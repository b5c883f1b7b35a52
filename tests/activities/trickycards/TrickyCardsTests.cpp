/*
 * Pins the static formulas that turn a word count into rounds and a round's difficulty into its
 * swaps, using tables of inputs and expected results.
 */
#include "activities/trickycards/TrickyCardsActivitySettings.h"

#include <gtest/gtest.h>

namespace {

using Settings = Client::Activities::DigitalActivities::TrickyCards::TrickyCardsActivitySettings;

TEST(TrickyCardsRounds, ThreeWordsARoundAndNoMoreThanFiveRounds) {
    // A remainder is dropped and the cap holds: 14 words give 4 rounds, while 15 and 16 both give
    // 5.
    const struct {
        size_t Words;
        int32_t Rounds;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {14, 4}, {15, 5}, {16, 5}, {40, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(Settings::RoundsFor(c.Words), c.Rounds) << c.Words << " words";
}

TEST(TrickyCardsRounds, LaterRoundsSwapMoreOftenAndFaster) {
    const struct {
        int32_t Difficulty, Swaps, Ms;
    } cases[] = {{1, 4, 1100}, {2, 5, 1000}, {3, 6, 900}, {4, 7, 800}, {5, 8, 700}};
    for (const auto& c : cases) {
        EXPECT_EQ(Settings::SwapsFor(c.Difficulty), c.Swaps) << "round " << c.Difficulty;
        EXPECT_EQ(Settings::SwapMsFor(c.Difficulty), c.Ms) << "round " << c.Difficulty;
    }
}

} // namespace
