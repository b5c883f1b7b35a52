/*
 * Checks where the cards of a row stand for one, three and four cards, using the static position
 * function alone.
 */
#include "activities/phonicsrevision/PhonicsRevisionActivity.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Client::Activities::Activities2D::PhonicsRevision::PhonicsRevisionActivity;

TEST(PhonicsRevision, CardsSpreadEvenlyAcrossTheRowAboveTheCentre) {
    // Each row is symmetric about 0 with equal gaps: 362.5 for three cards, 290 for four. Card
    // numbers start at 1, hence `i + 1` below.
    const std::vector<std::vector<float>> rows{{0}, {-362.5f, 0, 362.5f}, {-435, -145, 145, 435}};
    for (const auto& row : rows)
        for (size_t i = 0; i < row.size(); ++i) {
            const auto at = PhonicsRevisionActivity::CardPosition(static_cast<int32_t>(i + 1),
                                                                  static_cast<int32_t>(row.size()));
            EXPECT_FLOAT_EQ(at.x, row[i]) << i + 1 << " of " << row.size();
            EXPECT_FLOAT_EQ(at.y, 50);
        }
}

} // namespace
