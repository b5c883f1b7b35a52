/*
 * Checks which sets of rounds the data class accepts for a screen with six picture holders, and
 * that it cannot be built from words alone. RoundOf makes the rounds, and Problem judges them by
 * returning a text that is empty when they can be played.
 */
#include "activities/thatsodd/ThatsOddActivityData.h"

#include "activities/ActivityConfiguration.h"

#include <gtest/gtest.h>

namespace {

using Client::Activities::DigitalActivities::ThatsOdd::ThatsOddActivityData;
using Orvane::Curriculum::Data::Objects::CurriculumWord;
using Round = ThatsOddActivityData::Round;

// The words get the ids w0, w1 and so on. The odd index is stored unchecked, so rounds with an
// index out of range can be made on purpose.
Round RoundOf(int words, int odd) {
    Round round;
    round.OddIndex = odd;
    for (int i = 0; i < words; ++i) {
        auto word = Engine::New<CurriculumWord>();
        word->ID = Orvane::Curriculum::Data::DocumentID("w" + std::to_string(i));
        round.Words.push_back(word);
    }
    return round;
}

TEST(ThatsOddData, RoundsThatWouldRunOutOfRangeAreRefused) {
    const struct {
        const char* What;
        std::vector<Round> Rounds;
        bool Playable;
    } cases[] = {
        {"four words, the third odd", {RoundOf(4, 2)}, true},
        {"six words fill the six holders", {RoundOf(6, 5)}, true},
        {"no rounds", {}, false},
        {"one word", {RoundOf(1, 0)}, false},
        {"seven words for six holders", {RoundOf(7, 0)}, false},
        {"the odd index past the words", {RoundOf(4, 4)}, false},
        {"a negative odd index", {RoundOf(4, -1)}, false},
        {"a bad round after a good one", {RoundOf(4, 1), RoundOf(3, 3)}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThatsOddActivityData::Problem(c.Rounds, 6).empty(), c.Playable) << c.What;
    // Otherwise playable, so only the null word can cause the refusal.
    auto missing = RoundOf(4, 0);
    missing.Words[2] = nullptr;
    EXPECT_FALSE(ThatsOddActivityData::Problem({missing}, 6).empty()) << "a word missing";
}

TEST(ThatsOddData, WordsAloneMakeNoRounds) {
    EXPECT_THROW(ThatsOddActivityData(std::vector<Client::Activities::WordElement>{}),
                 Client::Entities::ActivityLauncher::NotImplementedError);
}

} // namespace
