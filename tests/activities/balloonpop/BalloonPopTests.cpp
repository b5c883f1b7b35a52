/*
 * Checks how a word's index picks its balloon colour from the palette, starting over when the
 * words outnumber the colours, with white when there is no palette.
 */
#include "activities/balloonpop/BalloonPopActivity.h"
#include "activities/common/DigitalActivitiesUtil.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Activities::Activities2D::BalloonPop;

TEST(BalloonPop, AWordKeepsItsColourAndColoursComeRoundAgainInWordOrder) {
    const auto palette = Client::Activities::Common::DigitalActivitiesUtil::MakeColourPallete();
    // A palette of one colour would make palette[1] below read past its end, so the test stops
    // here.
    ASSERT_GE(palette.size(), 2u);
    const size_t n = palette.size();
    EXPECT_EQ(BalloonPopActivity::ColourOfWord(palette, 0), palette[0]);
    EXPECT_EQ(BalloonPopActivity::ColourOfWord(palette, 1), palette[1]);
    // More words than colours: the word after the last colour takes the first again.
    EXPECT_EQ(BalloonPopActivity::ColourOfWord(palette, n), palette[0]);
    EXPECT_EQ(BalloonPopActivity::ColourOfWord(palette, n + 1), palette[1]);
    EXPECT_EQ(BalloonPopActivity::ColourOfWord({}, 4), Engine::Color::White())
        << "no palette, plain balloons";
}

} // namespace
