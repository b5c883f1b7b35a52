/*
 * Checks that a number of words is split into rounds of four with a shorter last one, and that
 * five rounds are the limit.
 */
#include "activities/vocabcheck/VocabCheckActivity.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Client::Activities::DigitalActivities::VocabCheck::RoundSizes;

TEST(VocabCheckRounds, FullRoundsOfFourThenTheRestUpToFiveRounds) {
    struct Case {
        int Words;
        std::vector<int32_t> Rounds;
    };
    // No words give no round at all, not one empty round; 10 words give 4 + 4 + 2.
    const std::vector<Case> cases{
        {0, {}},
        {1, {1}},
        {3, {3}},
        {4, {4}},
        {10, {4, 4, 2}},
        {19, {4, 4, 4, 4, 3}},
        {20, {4, 4, 4, 4, 4}},
        // Past five rounds the last words are not shown.
        {21, {4, 4, 4, 4, 4}},
        {22, {4, 4, 4, 4, 4}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(RoundSizes(each.Words), each.Rounds) << each.Words << " words";
}

} // namespace
