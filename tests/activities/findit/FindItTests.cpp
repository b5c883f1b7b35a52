/*
 * Checks that QuestionsFromAnswers turns a word list into one question per word, each paired with
 * three answers of which exactly one is right, and gives nothing for a list of two words.
 */
#include "activities/findit/FindItActivity.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Client::Activities::Activities2D::FindIt;

Answer Word(const char* id, const char* text) {
    Answer answer;
    answer.ID = id;
    answer.Text = text;
    return answer;
}

TEST(FindIt, EachWordIsAskedOnceWithTwoOthersAndExactlyOneRightAnswer) {
    const std::vector<Answer> words{Word("a", "cat"), Word("b", "dog"), Word("c", "pig"), Word("d", "cow")};
    const auto questions = FindItActivity::QuestionsFromAnswers(words, "Find the {0}!");
    ASSERT_EQ(questions.size(), 4u);
    std::set<std::string> asked;
    for (const auto& [question, answers] : questions) {
        asked.insert(question.QuestionID.ToString());
        ASSERT_EQ(answers.size(), 3u);
        int right = 0;
        // A set of IDs drops repeats, so a word offered behind two doors would leave fewer than
        // three entries.
        std::set<std::string> behind;
        for (const auto& answer : answers) {
            right += question.IsCorrect(answer) ? 1 : 0;
            behind.insert(answer.ID.ToString());
        }
        EXPECT_EQ(right, 1) << question.QuestionString;
        EXPECT_EQ(behind.size(), 3u) << "three different answers behind the three doors";
    }
    EXPECT_EQ(asked.size(), 4u);
    // Questions keep the order of the words: index 1 is dog, whose text replaces {0}.
    EXPECT_EQ(questions[1].first.QuestionString, "Find the dog!");
    // Fewer than three words cannot fill three doors.
    EXPECT_TRUE(FindItActivity::QuestionsFromAnswers({words[0], words[1]}, "{0}").empty());
}

} // namespace
