/*
 * Pins two rules of the score-more settings: the limits on the number of choices and how the
 * choices split into two rows.
 */
#include "activities/scoremore/ScoreMoreActivitySettings.h"

#include <gtest/gtest.h>

namespace {

using Settings = Client::Activities::DigitalActivities::ScoreMore::ScoreMoreActivitySettings;

TEST(ScoreMoreRounds, ChoicesStayBetweenTwoAndSix) {
    EXPECT_EQ(Settings::ClampChoices(1), 2) << "a wrong answer at two keeps two";
    EXPECT_EQ(Settings::ClampChoices(7), 6) << "a right answer at six keeps six";
    EXPECT_EQ(Settings::ClampChoices(4), 4);
}

TEST(ScoreMoreRounds, UpToThreeShareTheTopRowAndMoreSplitLargerHalfOnTop) {
    const struct {
        int32_t Count, Top;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 3}, {6, 3}};
    for (const auto& c : cases) {
        // Only the size of the top row is counted; which indexes land in it is left open.
        int32_t top = 0;
        for (int32_t i = 0; i < c.Count; ++i)
            top += Settings::InTopRow(i, c.Count) ? 1 : 0;
        EXPECT_EQ(top, c.Top) << c.Count << " choices";
    }
}

} // namespace
