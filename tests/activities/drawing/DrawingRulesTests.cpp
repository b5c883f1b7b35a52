// The art class's rules that hold without a garden: how a run gives its titles, how long a
// painter pauses between gestures and how it sits down, and who celebrates how.
#include "activities/drawing/DrawingActivityData.h"
#include "activities/drawing/DrawingActivityWowSequence.h"
#include "activities/drawing/DrawingStudentBot.h"

#include "animations/World/Physicals/Actors/Player/StudentArtClassAnimController.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::Activities::Drawing;
using LearningCategory = Orvane::Wrenfold::Shared::LearningCategory;
using StudentAnims = Client::Animations::World::Physicals::Actors::Player::StudentArtClassAnimController::
    StudentArtClassAnimControllerAnimations;

TEST(DrawingRules, ReadSentencesAreWrittenOnTheSignAndHeardOnesOnlySaid) {
    EXPECT_EQ(DrawingActivityData::ModeOf(LearningCategory::ReadUnderstandWord), DrawingMode::Read);
    EXPECT_EQ(DrawingActivityData::ModeOf(LearningCategory::ListenUnderstandWord), DrawingMode::Listen);
    // A category the class does not know reads.
    EXPECT_EQ(DrawingActivityData::ModeOf(static_cast<LearningCategory>(2)), DrawingMode::Read);
    // Building from a category sets the mode by that category; building from a list of elements
    // alone gives Read.
    EXPECT_EQ(DrawingActivityData(LearningCategory::ListenUnderstandWord, {}).GameMode, DrawingMode::Listen);
    EXPECT_EQ(DrawingActivityData(std::vector<StructureElement>{}).GameMode, DrawingMode::Read);
}

TEST(DrawingRules, APainterPausesAtLeastASecondAndUnderThreeBetweenGestures) {
    // The three draws fit a pause of 1 + 2 × draw seconds: 0 gives 1, 0.5 gives 2, and 0.99999
    // stays just below 3.
    EXPECT_FLOAT_EQ(DrawingBotPaintingLogic::NextPause(0.0f), 1.0f);
    EXPECT_LT(DrawingBotPaintingLogic::NextPause(0.99999f), 3.0f);
    EXPECT_FLOAT_EQ(DrawingBotPaintingLogic::NextPause(0.5f), 2.0f);
}

TEST(DrawingRules, APainterSitsDownOneOfFourWaysAQuarterEach) {
    // Each way is tried at both ends of its band of 25 draws, so a boundary shifted by one fails:
    // 24 still gives the first way, 25 already the second.
    const struct {
        int32_t Draw;
        const Client::Animation* Sitting;
    } cases[] = {{0, &StudentAnims::IdleSittingTransition11},  {24, &StudentAnims::IdleSittingTransition11},
                 {25, &StudentAnims::IdleSittingTransition21}, {49, &StudentAnims::IdleSittingTransition21},
                 {50, &StudentAnims::IdleSittingTransition31}, {74, &StudentAnims::IdleSittingTransition31},
                 {75, &StudentAnims::IdleSittingTransition41}, {99, &StudentAnims::IdleSittingTransition41}};
    for (const auto& c : cases)
        EXPECT_EQ(DrawingStudentBot::SittingAnimationFor(c.Draw).Name, c.Sitting->Name) << c.Draw;
}

TEST(DrawingRules, TheStarsGoToTheFirstClassmatesOfTheOrderWhoDanceWhileTheOthersCheerSeated) {
    using Wow = DrawingActivityWowSequence;
    // These raw pointers are indexed without a bounds check, so the lists must hold at least three
    // dances and two cheers.
    const auto* dance = Wow::WowStandAnimations().data();
    const auto* cheer = Wow::WowSitAnimations().data();
    // Both lists repeat by place in the order, not by a count within each group. With 3 stars,
    // place 3 is the first to cheer, yet it takes cheer[1] because 3 % 2 is 1; with 6 stars, place
    // 4 takes dance[1] because 4 % 3 is 1.
    const struct {
        int32_t Stars;
        std::vector<const Client::Animation*> Celebrations;
    } cases[] = {
        {0, {cheer[0], cheer[1], cheer[0], cheer[1], cheer[0], cheer[1]}},
        {3, {dance[0], dance[1], dance[2], cheer[1], cheer[0], cheer[1]}},
        {6, {dance[0], dance[1], dance[2], dance[0], dance[1], dance[2]}},
    };
    for (const auto& c : cases) {
        const auto turns = Wow::Turns(6, c.Stars);
        // A wrong size ends the test here, before the loop could read past the end of the turns.
        ASSERT_EQ(turns.size(), 6u);
        for (int32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(turns[i].GetsStar, i < c.Stars) << c.Stars << " stars, place " << i;
            EXPECT_EQ(turns[i].Celebration, c.Celebrations[i]) << c.Stars << " stars, place " << i;
            // The delay follows the place alone, from 0 to 5000 ms, whether or not the classmate
            // gets a star.
            EXPECT_EQ(turns[i].DelayMilliseconds, i * 1000) << c.Stars << " stars, place " << i;
        }
    }
    // The cases above compare pointers taken from the lists themselves, so they would still pass
    // if the dances were reordered; this name pins the second one.
    EXPECT_EQ(dance[1]->Name, "Artclass_Wow3Celebrate");
}

} // namespace
