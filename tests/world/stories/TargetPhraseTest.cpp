/*
 * Checks how the target phrases of a sentence are put in bold, with a mark where a word has a
 * picture, and how a phrase is taken apart into words. The first test runs a table of sentences
 * through the formatter and compares whole strings, spacing included. The second calls the smaller
 * pieces directly.
 */
#include "world/stories/TargetPhrase.h"

#include <gtest/gtest.h>

namespace Client::Dialogue {

namespace {
using WordData = TargetPhrase::WordData;

WordData Word(const char* word, bool picture = false) {
    std::optional<Engine::EnumKey> none;
    // Any key stands for a picture here: only its presence matters to the mark-up.
    return WordData(word, none, picture ? std::optional<Engine::EnumKey>(Engine::EnumKey()) : none);
}
} // namespace

TEST(TargetPhraseTest, MarksTargetsAndCompletedPhrases) {
    // The spaces at both ends belong to the mark, so a sentence that goes on with " ." has three
    // spaces before its full stop.
    const std::string image = " <#00000000>  [X]</color>  ";
    struct Case {
        const char* sentence;
        std::vector<WordData> data;
        std::string expected;
    };
    // A single word with a picture gets the long mark above, a phrase of several words a bare [X].
    // Punctuation joined to a word, as in "there!", goes inside the bold.
    const Case cases[] = {
        {"Olly can play the piano .", {Word("piano")}, "Olly can play the <b>piano</b> ."},
        {"Olly can play the piano .", {Word("piano", true)}, "Olly can play the <b>piano</b>" + image + " ."},
        {"Hello there!", {Word("there")}, "Hello <b>there!</b>"},
        {"Hello  there", {Word("there")}, "Hello  <b>there</b>"},
        {"ice cream .", {Word("ice cream")}, "<b>ice cream</b> ."},
        {"ice cream .", {Word("ice cream", true)}, "<b>ice cream</b> [X] ."},
        {"no targets here", {}, "no targets here"},
        {"", {Word("piano")}, ""},
        // A phrase that stops short stays plain, and the targets after it are still marked.
        {"ice is cold , like snow .", {Word("ice cream"), Word("snow")}, "ice is cold , like <b>snow</b> ."},
        {"ice snow", {Word("ice cream"), Word("snow")}, "ice <b>snow</b>"},
        {"the big red ball", {Word("big red ball")}, "the <b>big red ball</b>"},
        {"a big red car and a ball", {Word("big red ball"), Word("ball")}, "a big red car and a <b>ball</b>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TargetPhrase::FormatSentence(c.sentence, c.data), c.expected) << c.sentence;
}

TEST(TargetPhraseTest, PunctuationAndFirstWords) {
    EXPECT_EQ(TargetPhrase::EndPunctuation("piano?!"), "?!");
    EXPECT_EQ(TargetPhrase::EndPunctuation("!?"), "!?");
    EXPECT_EQ(TargetPhrase::EndPunctuation(""), "");
    // No punctuation gives no value, while the empty string above gives an empty one.
    EXPECT_EQ(TargetPhrase::EndPunctuation("piano"), std::nullopt);
    EXPECT_TRUE(TargetPhrase("").IsFirstWord(""));
    EXPECT_TRUE(TargetPhrase("ice cream").IsFirstWord("ice"));
    EXPECT_FALSE(TargetPhrase("ice cream").IsFirstWord("Ice"));
    // Every single space splits, so two in a row leave an empty word between "a" and "b".
    EXPECT_EQ(TargetPhrase("a  b").Words, (std::vector<std::string>{"a", "", "b"}));
}

} // namespace Client::Dialogue
