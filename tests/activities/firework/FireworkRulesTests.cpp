#include "activities/firework/FireworkProps.h"
#include "activities/firework/FireworksSentenceInstance.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Client::Activities::Firework {
namespace {

using Sentence = FireworksSentenceInstance;
using Words = std::vector<std::string>;

Words Sorted(Words words) {
    std::ranges::sort(words);
    return words;
}

TEST(FireworkSentence, TheSkyStartsBlankAndTheRocketsWriteTheKnownWords) {
    Sentence sentence("Where is the cat?", {"the", "cat", "is", "on", "the", "mat", "."}, 3, {1, 5},
                      {"dog", "hat"});
    EXPECT_EQ(sentence.ClozeSentence(), (Words{"___", "___", "___", "___", "___", "___", "."}));
    const std::vector<std::pair<int32_t, std::string>> known{{0, "the"}, {2, "is"}, {3, "on"}, {4, "the"}};
    EXPECT_EQ(sentence.MakeWordsThatAreNotAnswers(), known);
    EXPECT_EQ(Sorted(sentence.MakeWordChoicesList()), (Words{"cat", "dog", "mat"}));
    EXPECT_EQ(sentence.MakeCorrectAnswers(), (Words{"cat", "mat"}));
    // A word written by its rocket is not written again.
    sentence.FillClozeSentence(0);
    EXPECT_EQ(sentence.MakeWordsThatAreNotAnswers().front().first, 2);
}

TEST(FireworkSentence, ChoicesFillUpWithDistractorsInOrder) {
    struct Case {
        std::vector<int32_t> Blanks;
        Words Expected;
    };
    const Words words{"I", "like", "red", "apples", "."};
    const Case cases[] = {{{3}, {"apples", "dog", "hat"}},
                          {{1, 3}, {"apples", "dog", "like"}},
                          {{0, 1, 3}, {"I", "apples", "like"}}};
    for (const auto& c : cases) {
        Sentence sentence("", words, 3, c.Blanks, {"dog", "hat", "cup"});
        EXPECT_EQ(Sorted(sentence.MakeWordChoicesList()), Sorted(c.Expected)) << c.Blanks.size();
    }
}

TEST(FireworkSentence, ARightAndAWrongRocketLeaveOnlyTheOpenBlank) {
    Sentence sentence("", {"It", "is", "a", "big", "goat", "."}, 3, {3, 4}, {"cow"});
    EXPECT_EQ(sentence.GetResult(), Sentence::Result::NotCorrectAtAll);
    sentence.SetAnswer(0, "big");
    EXPECT_EQ(sentence.GetResult(), Sentence::Result::PartialCorrect);
    sentence.ReformClozeIndexes();
    sentence.ResetAnswers();
    EXPECT_EQ(sentence.ClozeIndexes(), (std::vector<int32_t>{4}));
    EXPECT_EQ(sentence.ClozeAnswers(), (Words{""}));
    // The right word stays written; the retry asks only for the open blank.
    EXPECT_EQ(sentence.ClozeSentence()[3], "big");
    EXPECT_EQ(sentence.MakeCorrectAnswers(), (Words{"goat"}));
    EXPECT_EQ(Sorted(sentence.MakeWordChoicesList()), (Words{"cow", "goat"}));
    sentence.SetAnswer(0, "goat");
    EXPECT_EQ(sentence.GetResult(), Sentence::Result::AllCorrect);
}

TEST(FireworkSentence, BadBlanksAreLeftOutAndTooManyAreCutToTheRockets) {
    const Words words{"one", "two", "three", "four", "five", "six", "seven", "."};
    // Outside the sentence, on punctuation, twice: left out, where they would run out of range.
    Sentence bad("", words, 3, {-1, 9, 7, 2, 2}, {});
    EXPECT_EQ(bad.ClozeIndexes(), (std::vector<int32_t>{2}));
    Sentence many("", words, 3, {6, 2, 4, 0}, {});
    ASSERT_EQ(many.ClozeIndexes().size(), 3u);
    EXPECT_TRUE(std::ranges::is_sorted(many.ClozeIndexes()));
    for (int32_t index : many.ClozeIndexes())
        EXPECT_TRUE(index == 0 || index == 2 || index == 4 || index == 6);
    // With no blank at all there is nothing to answer: the game skips such a sentence.
    Sentence none("", words, 3, {}, {});
    EXPECT_TRUE(none.ClozeIndexes().empty());
    EXPECT_EQ(none.GetResult(), Sentence::Result::AllCorrect);
}

TEST(FireworkSentence, TheSkyKeepsTheCurriculumsCase) {
    Sentence sentence("", {"yes", ",", "I", "like", "Miss", "Bell", "."}, 3, {2, 5}, {});
    sentence.FillClozeSentence(0);
    const Words preview{"I"};
    const auto shown = sentence.MakeSentenceWithPreviewTexts(&preview);
    EXPECT_EQ(shown[0], "Yes");
    EXPECT_EQ(shown[2], "<#291979>I</color>");
    EXPECT_EQ(shown[5], "___");
    // Previews beyond the open blanks are ignored; answers show green, or red when wrong.
    const Words tooMany{"I", "Bell", "extra"};
    EXPECT_EQ(sentence.MakeSentenceWithPreviewTexts(&tooMany).size(), 7u);
    sentence.SetAnswer(1, "Bell");
    EXPECT_EQ(sentence.MakeSentenceWithPreviewTexts(nullptr)[5], "<color=green>Bell</color>");
}

TEST(FireworkSentence, AnswersSplitOffTheirPunctuationAndKeepTheirBlanks) {
    const auto [words, blanks] = Sentence::SplitAnswer("Yes, it is a cat.", {4, 1});
    EXPECT_EQ(words, (Words{"Yes", ",", "it", "is", "a", "cat", "."}));
    EXPECT_EQ(blanks, (std::vector<int32_t>{5, 2}));
    // An exclamation mark is no punctuation of the sky's: it stays on its word, and one that
    // stands alone is blanked like a word.
    const auto [shout, shoutBlanks] = Sentence::SplitAnswer("A cow !", {1});
    EXPECT_EQ(shout, (Words{"A", "cow", "!"}));
    EXPECT_EQ(shoutBlanks, (std::vector<int32_t>{1}));
    EXPECT_EQ(Sentence::SplitAnswer("A cow!", {1}).first, (Words{"A", "cow!"}));
    EXPECT_FALSE(Sentence::IsSpecialChar("!"));
    Sentence exclaimed("What is it?", shout, 3, {1}, {"dog"});
    EXPECT_EQ(exclaimed.ClozeSentence(), (Words{"___", "___", "___"}));
}

TEST(FireworkSky, LinesAreCentredAndPunctuationFollowsItsWord) {
    // Three words of 2 and a full stop of 0.5 in a wide container: one line.
    const auto one = WordBlock3DManager::Layout({{"the", 2}, {"cat", 2}, {"sat", 2}, {".", 0.5f}}, 100, 1);
    const float length = 2 + 0.5f + 2 + 0.5f + 2 + 0.5f;
    EXPECT_FLOAT_EQ(one[0].x, -length / 2);
    EXPECT_FLOAT_EQ(one[3].x, one[2].x + 2) << "no space before the full stop";
    EXPECT_FLOAT_EQ(one[0].y, 0.5f);
    // Too long for the container: the third word starts a second line, and the first line is
    // centred on its own length, without the space the moved word would have taken.
    const auto two = WordBlock3DManager::Layout({{"aaaa", 4}, {"bbbb", 4}, {"cccc", 4}, {".", 0.5f}}, 9, 1);
    EXPECT_FLOAT_EQ(two[0].x, -(4 + 0.5f + 4) / 2);
    EXPECT_FLOAT_EQ(two[2].x, -(4 + 0.5f) / 2);
    EXPECT_FLOAT_EQ(two[0].y, 1.0f);
    EXPECT_FLOAT_EQ(two[2].y, 0.0f);
    // A word longer than the container stands alone.
    const auto alone = WordBlock3DManager::Layout({{"x", 1}, {"enormous", 20}, {"y", 1}}, 9, 1);
    EXPECT_NE(alone[0].y, alone[1].y);
    EXPECT_NE(alone[1].y, alone[2].y);
}

TEST(FireworkCrowd, EveryChildHasItsOwnVariant) {
    EXPECT_EQ(Physicals::FireworkCrowd::BehaviorIndexOf(6), 0) << "a seventh child is like the first";
    EXPECT_EQ(Physicals::FireworkCrowd::BehaviorIndexOf(-3), 0);
    EXPECT_EQ(Physicals::FireworkCrowd::BehaviorIndexOf(4), 4);
}

} // namespace
} // namespace Client::Activities::Firework
