#include "activities/jigsaw/JigsawActivity.h"

#include <gtest/gtest.h>

namespace {

using Client::Activities::Activities2D::Jigsaw::JigsawActivity;

TEST(Jigsaw, APictureIsCutColumnByColumnFromTheBottomAndLosesWhatDoesNotDivide) {
    // 301 by 152 pixels: pieces of 100 by 50, the last column and the top rows left off.
    const auto rects = JigsawActivity::CutRects(301, 152);
    ASSERT_EQ(rects.size(), 9u);
    EXPECT_EQ(rects[0].Position(), glm::vec2(0, 0));
    EXPECT_EQ(rects[1].Position(), glm::vec2(0, 50)) << "the second piece is the row above the first";
    EXPECT_EQ(rects[3].Position(), glm::vec2(100, 0)) << "the fourth starts the next column";
    for (const auto& rect : rects)
        EXPECT_EQ(rect.Size(), glm::vec2(100, 50));
    EXPECT_EQ(rects[8].XMax(), 300);
    EXPECT_EQ(rects[8].YMax(), 150);
}

} // namespace
