/*
 * Tests the rules that build a pattern round and the data type a lesson supplies. CreatePattern
 * takes a shape, a word list and a number of candidates; its result holds the pattern and the
 * candidates as word indexes, or is empty when the list has too few different words for the shape.
 */
#include "activities/finishpattern/FinishThePattern.h"
#include "activities/finishpattern/FinishThePatternActivityData.h"

#include "activities/GameConfiguration.h"

#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace Client::Activities::DigitalActivities::FinishThePattern;

TEST(FinishThePatternRules, PatternFollowsItsShapeAndOffersEveryWordItCan) {
    const std::vector<std::string> four{"cat", "dog", "cow", "hen"};
    for (auto mode : {FinishThePatternGameMode::Normal, FinishThePatternGameMode::Difficult})
        for (const auto& shape : FinishThePatternRules::Shapes(mode)) {
            ASSERT_EQ(static_cast<int32_t>(shape.size()), FinishThePatternRules::PatternLength(mode));
            // Repeats each shape, as one call may choose other words than the next.
            for (int run = 0; run < 20; ++run) {
                auto round = FinishThePatternRules::CreatePattern(shape, four, 4);
                ASSERT_TRUE(round);
                ASSERT_EQ(round->Pattern.size(), shape.size());
                // Compares every pair of places: equal numbers in the shape must hold the same
                // word, and different numbers different words.
                for (size_t a = 0; a < shape.size(); ++a)
                    for (size_t b = 0; b < shape.size(); ++b)
                        EXPECT_EQ(shape[a] == shape[b], round->Pattern[a] == round->Pattern[b]);
                // With four words every word is offered, the pattern's own first.
                ASSERT_EQ(round->Candidates.size(), 4u);
                // The set drops repeats, so a size of four means no word is offered twice.
                EXPECT_EQ(std::set<size_t>(round->Candidates.begin(), round->Candidates.end()).size(), 4u);
                for (size_t p : round->Pattern)
                    EXPECT_NE(std::find(round->Candidates.begin(), round->Candidates.end(), p),
                              round->Candidates.end());
            }
        }
}

TEST(FinishThePatternRules, TooFewDifferentWordsMakeNoPattern) {
    // The numbers are labels, not positions: this shape needs two different words for its six
    // places, the next one three.
    const std::vector<int> twoWords{0, 1, 0, 1, 0, 1};
    const std::vector<int> threeWords{0, 1, 2, 0, 1, 2};
    // Words count by their text, not by entry: cat, dog, cat, dog is four entries but only two
    // words, too few for threeWords.
    const struct {
        const char* What;
        std::vector<std::string> Words;
        const std::vector<int>* Shape;
        bool Made;
    } cases[] = {
        {"two words, a shape of two", {"cat", "dog"}, &twoWords, true},
        {"two words, a shape of three", {"cat", "dog"}, &threeWords, false},
        {"four entries of two words, a shape of three", {"cat", "dog", "cat", "dog"}, &threeWords, false},
        {"one word", {"cat"}, &twoWords, false},
        {"no words", {}, &twoWords, false},
        {"three words, a shape of three", {"cat", "dog", "cow"}, &threeWords, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FinishThePatternRules::CreatePattern(*c.Shape, c.Words, 4).has_value(), c.Made) << c.What;
    // A word listed twice is offered once.
    auto round = FinishThePatternRules::CreatePattern(twoWords, {"cat", "dog", "cat"}, 3);
    // Three candidates are asked for, but the round is still made with the two words there are.
    ASSERT_TRUE(round);
    EXPECT_EQ(round->Candidates.size(), 2u);
}

TEST(FinishThePatternGame, ALessonGivesThePatternsOwnData) {
    Client::Activities::GameConfiguration<FinishThePatternGame> configuration;
    EXPECT_EQ(configuration.LessonDataType(), std::type_index(typeid(FinishThePatternActivityData)));
    // Registers the makers before the lookup below, which finds one by the name of the data type.
    FinishThePatternGame::RegisterDataMakers();
    EXPECT_NE(Client::Classroom::Curriculum::ActivityDataMakers::MakerOf("FinishThePatternActivityData"),
              nullptr);
}

} // namespace
