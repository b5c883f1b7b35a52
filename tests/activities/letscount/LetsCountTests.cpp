/*
 * Checks the number wording and the button grid arithmetic of the counting activity against worked
 * cases. The settings are computed from a data object and an area, so the last test can follow a
 * corrected interval from the data into the button count.
 */
#include "activities/letscount/LetsCountActivityData.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace Client::Activities::DigitalActivities::LetsCount;

TEST(LetsCountNumberToWord, SaysNumbersAsTheCountingVoiceDoes) {
    // Between groups, "and" stands only before the last part: in 1100 that is the hundred, "one
    // thousand and one hundred", while in 1105 it is the five, "one thousand one hundred and
    // five". Tens and units are joined by a space, not a hyphen.
    const std::vector<std::pair<int32_t, std::string>> cases{
        {0, "zero"},
        {1, "one"},
        {7, "seven"},
        {10, "ten"},
        {15, "fifteen"},
        {19, "nineteen"},
        {20, "twenty"},
        {21, "twenty one"},
        {99, "ninety nine"},
        {100, "one hundred"},
        {101, "one hundred and one"},
        {110, "one hundred and ten"},
        {120, "one hundred and twenty"},
        {1000, "one thousand"},
        {1005, "one thousand and five"},
        {1050, "one thousand and fifty"},
        {1100, "one thousand and one hundred"},
        {1105, "one thousand one hundred and five"},
        {21000, "twenty one thousand"},
        {100000, "one hundred thousand"},
        {1000001, "one million and one"},
        {std::numeric_limits<int32_t>::max(), "two billion one hundred and forty seven million four hundred "
                                              "and eighty three thousand six hundred and "
                                              "forty seven"},
    };
    for (const auto& [number, words] : cases)
        EXPECT_EQ(NumberToWord(number), words) << number;
}

TEST(LetsCountSettings, ButtonsGridsAndSquaresOfACount) {
    // The rows agree with this arithmetic: 10 to 20 in fives gives 10, 15 and 20, so 3 buttons;
    // the smallest square that holds 3 has 2 columns; an interval of 5 needs a square of 3; and
    // the 5 counted before the start (10 - 5) need a starter square of 3.
    struct Case {
        int32_t Start, End, Interval;
        int32_t Buttons, Columns, Square, StarterSquare;
    };
    const std::vector<Case> cases{
        {1, 6, 1, 6, 3, 1, 1},
        {1, 9, 3, 3, 2, 2, 1},
        {10, 20, 5, 3, 2, 3, 3},
        {7, 13, 3, 3, 2, 2, 2},
        // Past a hundred buttons the grid keeps ten columns.
        {1, 150, 1, 150, 10, 1, 1},
        // A start above the end has no buttons.
        {9, 3, 1, 0, 1, 1, 3},
    };
    for (const auto& each : cases) {
        const LetsCountActivityData data({}, each.Start, each.End, each.Interval);
        const auto settings = LetsCountSettings::GetSettings(data, glm::vec2(600, 400));
        EXPECT_EQ(settings.TotalButtonsCount, each.Buttons) << each.Start << ".." << each.End;
        EXPECT_EQ(settings.ConstraintCount, each.Columns) << each.Start << ".." << each.End;
        EXPECT_EQ(settings.SquareSize, each.Square) << each.Start << ".." << each.End;
        EXPECT_EQ(settings.StarterSquareSize, each.StarterSquare) << each.Start << ".." << each.End;
        // The width is shared out from the 400 of the area, not the 600: 3 columns give cells
        // about 133.3 wide.
        EXPECT_FLOAT_EQ(settings.CellSize.x, 400.0f / static_cast<float>(each.Columns));
    }
    // A negative count still gives 1, so a division by the result stays defined. 100 fills a
    // square of 10 exactly, and 101 stays at 10 because of the cap, where 11 would be needed to
    // hold it.
    EXPECT_EQ(LetsCountSettings::CalculateMinimumSquare(-4), 1);
    EXPECT_EQ(LetsCountSettings::CalculateMinimumSquare(100), 10);
    EXPECT_EQ(LetsCountSettings::CalculateMinimumSquare(101), 10);
}

// A step of 0 or less would never reach the end of the count: the data counts in ones.
TEST(LetsCountData, IntervalsBelowOneCountInOnes) {
    for (int32_t interval : {0, -1, -20}) {
        const LetsCountActivityData data({}, 1, 6, interval);
        // The stored interval itself is corrected, so the settings computed from the same data see
        // 1 and reach 6 buttons for 1 to 6.
        EXPECT_EQ(data.IntervalSize, 1) << interval;
        EXPECT_EQ(LetsCountSettings::GetSettings(data, glm::vec2(100)).TotalButtonsCount, 6) << interval;
    }
    // With only the first argument given, the data counts plain numbers from 1 to 6.
    const LetsCountActivityData numbers({});
    EXPECT_EQ(numbers.LetsCountMode, LetsCountMode::Numbers);
    EXPECT_EQ(numbers.StartNumber, 1);
    EXPECT_EQ(numbers.EndNumber, 6);
}

} // namespace
