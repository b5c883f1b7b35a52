/*
 * Checks three calculations behind a customer: the mood number given to the animator, the angle
 * between customer and child, and the choice of wrong pictures for a challenge. Each is called
 * directly with plain values, so no stage or frame is needed.
 */
#include "activities/shop/ChallengePresenter.h"
#include "activities/shop/Customer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

using Orvane::Curriculum::Data::Objects::CurriculumWord;

TEST(CustomerMood, TheAnimatorsMoodChangesOnlyPastAQuarterAndAHalf) {
    struct Case {
        float happiness;
        float mood;
    };
    // Both limits belong to the middle mood, so 0.25 and 0.5 each give 0. AlertMoodColour differs
    // at the lower one, where 0.25 is already red.
    for (const Case& c :
         {Case{0.2f, -1}, Case{0.25f, 0}, Case{0.4f, 0}, Case{0.5f, 0}, Case{0.6f, 1}, Case{0, -1}})
        EXPECT_EQ(NPCs::HappinessMood(c.happiness), c.mood) << c.happiness;
}

TEST(CustomerFacing, TheCheckMeasuresFromTheChildSoACustomerFacingItReadsAHalfTurn) {
    // The angle lies between the customer's forward and the direction from child to customer, here
    // (0, 0, 2). A forward of (0, 0, -1) points against it and gives 180; (0, 0, 1) points along
    // it and gives 0.
    const glm::vec3 customer(0, 0, 2), player(0, 0, 0);
    // Facing the child (its forward towards -z): about 180, so it turns and waves again.
    EXPECT_NEAR(NPCs::FacingAngle(customer, {0, 0, -1}, player), 180.0f, 0.01f);
    // Its back to the child: left alone.
    EXPECT_NEAR(NPCs::FacingAngle(customer, {0, 0, 1}, player), 0.0f, 0.01f);
    EXPECT_NEAR(NPCs::FacingAngle(customer, {1, 0, 0}, player), 90.0f, 0.01f);
    // Height does not count; standing on the child reads 0.
    EXPECT_NEAR(NPCs::FacingAngle({0, 3, 2}, {0, 0, 1}, player), 0.0f, 0.01f);
    // At the same spot there is no direction to measure from, so the result must be exactly 0 and
    // not NaN.
    EXPECT_EQ(NPCs::FacingAngle(player, {0, 0, 1}, player), 0.0f);
}

TEST(ChallengePictures, WrongPicturesComeFromThePoolAndNeverShowAnItem) {
    std::vector<ItemWordRef> words;
    for (int i = 0; i < 4; ++i)
        words.push_back(Engine::New<CurriculumWord>());
    struct Case {
        std::vector<ItemWordRef> items;
        std::vector<ItemWordRef> pool;
        size_t wrong;
    };
    const auto& w = words;
    // The pool may hold fewer free words than the two asked for, and then fewer come back. In the
    // fourth case w[2] is free, yet a list of three items gets no wrong picture.
    for (const Case& c :
         {Case{{w[0]}, {w[0], w[1], w[2]}, 2}, Case{{w[0]}, {w[0], w[1]}, 1},
          Case{{w[0], w[1]}, {w[0], w[1]}, 0}, Case{{w[0], w[0], w[1]}, {w[0], w[1], w[2]}, 0},
          Case{{w[0]}, {w[0], w[1], w[2], w[3]}, 2}}) {
        // The last case has three free words for two places, so the picks may differ between
        // draws; the rules are checked on twenty of them.
        for (int draw = 0; draw < 20; ++draw) {
            auto wrong = ChallengePresenter::Distractors(c.items, c.pool, 2);
            ASSERT_EQ(wrong.size(), c.wrong);
            for (const auto& word : wrong) {
                EXPECT_EQ(std::count(wrong.begin(), wrong.end(), word), 1);
                EXPECT_EQ(std::count(c.items.begin(), c.items.end(), word), 0);
            }
        }
    }
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
