#include "activities/storybook2/Storybook2Overview.h"
#include "activities/storybook2/Storybook2UI.h"

#include <gtest/gtest.h>

namespace {

using Client::Activities::Storybook2::Storybook2Overview;
using Client::Activities::Storybook2::Storybook2UI;

// A screen counts as wide from 16:9 up, rounded to the hundredth as the ratio is shown.
TEST(SpreadBookInterface, AScreenIsWideFromSixteenByNine) {
    struct Case {
        float Aspect;
        bool Wide;
    };
    for (const auto& c :
         {Case{16.0f / 9.0f, true}, Case{1.775f, true}, Case{1.774f, false}, Case{16.0f / 10.0f, false},
          Case{4.0f / 3.0f, false}, Case{19.5f / 9.0f, true}, Case{1152.0f / 784.0f, false}})
        EXPECT_EQ(Storybook2UI::IsWideScreen(c.Aspect), c.Wide) << c.Aspect;
}

// The overview scrolls the row of the chosen thumbnail to its share of the rows, the first at
// the top; with less than one full row there is nothing to scroll and it stays at the top.
TEST(SpreadBookInterface, TheOverviewScrollsToTheChosenRowAndNumbersItsThumbnails) {
    EXPECT_FLOAT_EQ(Storybook2Overview::ScrollPosition(7, 3, 10), 1.0f - 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(Storybook2Overview::ScrollPosition(0, 3, 10), 1.0f);
    EXPECT_FLOAT_EQ(Storybook2Overview::ScrollPosition(9, 3, 10), 0.0f);
    EXPECT_FLOAT_EQ(Storybook2Overview::ScrollPosition(1, 3, 2), 1.0f);
    EXPECT_FLOAT_EQ(Storybook2Overview::ScrollPosition(1, 0, 2), 1.0f);
    EXPECT_EQ(Storybook2Overview::PageNumberText(0), "01");
    EXPECT_EQ(Storybook2Overview::PageNumberText(9), "10");
    EXPECT_EQ(Storybook2Overview::PageNumberText(99), "100");
}

} // namespace
