/*
 * Checks the robot game's rules through static functions, with no game running: how accuracy
 * becomes a reaction and a right answer, which sentence comes next, how long a recording lasts,
 * which sound a heart makes and where a point beside a pivot lies. Each test passes plain values
 * in and compares the result.
 */
#include "activities/robottalk/RobotTalkActivity.h"
#include "activities/robottalk/RobotTalkActivitySettings.h"
#include "activities/robottalk/RobotTalkHud.h"
#include "activities/robottalk/RobotTalkWowMoment.h"

#include "SoundKeys.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace Client::Activities::RobotTalk {
namespace {

using Reaction = RobotDisplay::Reaction;

TEST(RobotTalkRules, AccuracyBands) {
    struct Case {
        float Accuracy;
        Reaction Expected;
    };
    // Values on both sides of each border show that a border belongs to the band above it: 0.2499
    // is Bad and 0.25 is already Good.
    const Case cases[] = {{0.0f, Reaction::Bad},     {0.2499f, Reaction::Bad}, {0.25f, Reaction::Good},
                          {0.4999f, Reaction::Good}, {0.5f, Reaction::Great},  {1.0f, Reaction::Great}};
    for (const auto& c : cases)
        EXPECT_EQ(RobotDisplay::GetReaction(c.Accuracy), c.Expected) << c.Accuracy;
    // A grown-up's "did well" is judged at the prompt's threshold, which the child's turn sets to
    // the good band: it is a right answer.
    EXPECT_TRUE(RobotTalkActivity::DidPlayerSpeakItRight(
        RobotDisplay::GetReaction(RobotTalkActivitySettings::GoodAccuracyThreshold)));
    for (auto wrong : {Reaction::Silent, Reaction::Bad, Reaction::Neutral})
        EXPECT_FALSE(RobotTalkActivity::DidPlayerSpeakItRight(wrong));
}

TEST(RobotTalkRules, FiveRoundsGoRoundTheSentencesInOrder) {
    // Three sentences: the rounds say 0, 1, 2, 0, 1.
    std::vector<int32_t> said{0};
    // Each index is made from the one before, so the step after 2 must wrap to 0 for a count of 3.
    while (said.size() < 5)
        said.push_back(RobotTalkActivity::NextSentenceIndex(said.back(), 3));
    EXPECT_EQ(said, (std::vector<int32_t>{0, 1, 2, 0, 1}));
    // A count of zero needs its own answer, since a remainder by it would be undefined.
    EXPECT_EQ(RobotTalkActivity::NextSentenceIndex(0, 0), 0) << "no sentences: nothing to move to";
}

TEST(RobotTalkRules, RecordingLastsLongerForSentencesOfSeveralWords) {
    // Four words get half a second more than one. These two cases do not fix the word count at
    // which the longer time starts.
    EXPECT_FLOAT_EQ(RobotTalkActivity::RecordingSeconds("It is a cat."), 3.2f);
    EXPECT_FLOAT_EQ(RobotTalkActivity::RecordingSeconds("Hello!"), 2.7f);
}

TEST(RobotTalkRules, TheLastHeartSoundsFirstAndLowest) {
    using Counting = Client::FMOD::Banks::Painting::sfx::Activities::Painting;
    auto key = [](Counting c) { return Engine::EnumKey(Client::FMOD::SoundKey(c)); };
    // Index and sound number run in opposite directions and add up to 5: heart 4 plays 1, heart 2
    // plays 3, heart 0 plays 5.
    EXPECT_EQ(RobotTalkHud::CountingSound(4), key(Counting::CountingWonStars1));
    EXPECT_EQ(RobotTalkHud::CountingSound(0), key(Counting::CountingWonStars5));
    EXPECT_EQ(RobotTalkHud::CountingSound(2), key(Counting::CountingWonStars3));
}

TEST(RobotTalkRules, FindPosIsAlongThePivotsLeftUpAndForward) {
    // Turned a quarter to the right, the pivot's forward is the world's +x and its left +z.
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The offset is read as left 0.5, up 1, forward 2. Taking its first part as right instead
    // would give z = 0.5, not 1.5. The comparison allows a small error because the turned axes are
    // not exact in floats.
    const glm::vec3 p = RobotTalkWowMoment::FindPos({1, 0, 1}, turned, {0.5f, 1, 2});
    EXPECT_NEAR(p.x, 1 + 2, 1e-5f);
    EXPECT_NEAR(p.y, 1, 1e-5f);
    EXPECT_NEAR(p.z, 1 + 0.5f, 1e-5f);
}

} // namespace
} // namespace Client::Activities::RobotTalk
