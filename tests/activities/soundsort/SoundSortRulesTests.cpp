/*
 * Checks the sound sort rules as plain calculations: how sounds are planned into rows and rounds
 * and queued, where tiles are spread, and where slots stand and accept a drop. The plan feeds the
 * queue, so those two are tested together. Positions are mostly compared within a small tolerance,
 * since they come from float arithmetic.
 */
#include "activities/soundsort/SoundSortRules.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using namespace Client::Activities::DigitalActivities::SoundSort;

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b) {
    if (glm::length(a - b) < 1e-5f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

TEST(SoundSortPlan, RowsRoundsAndTheOrderOfTheSounds) {
    struct Case {
        int32_t phonics;
        SortPlan plan;
        std::vector<int32_t> queue;
    };
    // Three sounds on 2 rows for 3 rounds need 6 entries, so the queue wraps round to 0; seven
    // sounds exceed those 6 places and all stay queued.
    for (const auto& [phonics, plan, queue] : std::vector<Case>{
             {0, {0, 0}, {}},
             {1, {1, 1}, {0}},
             {2, {2, 1}, {0, 1}},
             {3, {2, 3}, {0, 1, 2, 0, 1, 2}},
             {4, {2, 3}, {0, 1, 2, 3, 0, 1}},
             {7, {2, 3}, {0, 1, 2, 3, 4, 5, 6}},
         }) {
        const auto made = PlanFor(phonics);
        EXPECT_EQ(made.Rows, plan.Rows) << phonics << " sounds";
        EXPECT_EQ(made.Rounds, plan.Rounds) << phonics << " sounds";
        EXPECT_EQ(PhonicQueue(phonics, made), queue) << phonics << " sounds";
    }
}

TEST(SoundSortSpread, TilesLieBesideEachRowThenEvenlyBelowTheLast) {
    // Each pair is a row's left and right end; side tiles lie one unit further out, so -1.8 gives
    // -2.8.
    const std::vector<std::pair<glm::vec3, glm::vec3>> rows{{{-1.8f, 1.2f, 0}, {1.8f, 1.2f, 0}},
                                                            {{-1.8f, 0, 0}, {1.8f, 0, 0}}};
    const auto points = SpreadPositions(rows, 7);
    ASSERT_EQ(points.size(), 7u);
    EXPECT_TRUE(Near(points[0], glm::vec3(-2.8f, 1.2f, 0)));
    EXPECT_TRUE(Near(points[1], glm::vec3(2.8f, 1.2f, 0)));
    EXPECT_TRUE(Near(points[2], glm::vec3(-2.8f, 0, 0)));
    EXPECT_TRUE(Near(points[3], glm::vec3(2.8f, 0, 0)));
    // Three more from the left point of the last row to its right one, one below it.
    EXPECT_NEAR(points[4].x, -2.8f, 1e-5f);
    EXPECT_NEAR(points[5].x, 0, 1e-5f);
    EXPECT_NEAR(points[6].x, 2.8f, 1e-5f);
    EXPECT_NEAR(points[6].y, -1, 1e-5f);
    // One more lies in the middle; fewer than the rows' places add none below.
    const auto five = SpreadPositions(rows, 5);
    ASSERT_EQ(five.size(), 5u);
    EXPECT_NEAR(five[4].x, 0, 1e-5f);
    // Two rows give four side points even for three tiles, so the result can be longer than asked.
    EXPECT_EQ(SpreadPositions(rows, 3).size(), 4u);
    EXPECT_TRUE(SpreadPositions({}, 3).empty());
}

TEST(SoundSortSlots, RowsOfFourAroundTheCentreAndADropOnASlot) {
    const glm::vec3 centre(0, 1, 0);
    EXPECT_TRUE(Near(SlotPosition(0, 1, centre, 1.2f), glm::vec3(-1.8f, 1, 0)));
    EXPECT_TRUE(Near(SlotPosition(3, 1, centre, 1.2f), glm::vec3(1.8f, 1, 0)));
    EXPECT_TRUE(Near(SlotPosition(0, 2, centre, 1.2f), glm::vec3(-1.8f, 1.6f, 0)));
    // Index 5 is the second row's second slot: x = -1.8 + 1.2, y = 1 - 0.6.
    EXPECT_TRUE(Near(SlotPosition(5, 2, centre, 1.2f), glm::vec3(-0.6f, 0.4f, 0)));
    // Each axis is compared separately and the limit itself counts, so this corner hits although
    // it lies about 0.71 away.
    EXPECT_TRUE(OnSlot({0.5f, 0.5f, 0}, {0, 0, 0}, 0.5f));
    EXPECT_FALSE(OnSlot({0.51f, 0, 0}, {0, 0, 0}, 0.5f));
    EXPECT_FALSE(OnSlot({0, -0.6f, 0}, {0, 0, 0}, 0.5f));
}

} // namespace
