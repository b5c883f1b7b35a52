// The pronunciation dictionary's lookups over a small dictionary written out of order.

#include "audio/speech/PronunciationDictionary.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

namespace Tech::Speech {
namespace {

using Views = std::vector<std::string_view>;

/// Out of byte order, with variants, a repeated raw word and Windows line ends.
const std::string Small = "READ\tR IY D\n"
                          "BALL\tB AO L\r\n"
                          "READ(2)\tR EH D\n"
                          "KNIGHT\tN AY T\n"
                          "NIGHT\tN AY T\n"
                          "A\tAH\n"
                          "READ(3)\tR EY D\n"
                          "BALL\tB AA L\n"
                          "A(2)\tEY\n";

// Reads a small dictionary and checks its two kinds of lookup: clean lower-case words, which
// gather all variants in file order, and raw words, which must match exactly. A second test checks
// that a refused read also discards what was loaded before it. Both go through Read, which
// replaces the whole content.
TEST(PronunciationDictionary, LooksUpCleanAndRawWords) {
    PronunciationDictionary dictionary;
    dictionary.Read(Small);
    EXPECT_EQ(dictionary.Lines(), 9u);
    struct Case {
        std::string_view Clean;
        Views Pronunciations;
    };
    for (const auto& c : std::vector<Case>{
             {"read", {"R IY D", "R EH D", "R EY D"}}, // the file's order, not the suffixes'
             {"ball", {"B AO L", "B AA L"}},
             {"a", {"AH", "EY"}},
             {"night", {"N AY T"}},
             {"Ball", {}}, // clean words are lower case: a capital letter matches nothing
             {"BALL", {}},
             {"rea", {}},
             {"reads", {}},
             {"", {}},
         }) {
        EXPECT_EQ(dictionary.Of(c.Clean), c.Pronunciations) << c.Clean;
        // Both lookups must agree: a word is known exactly when it has a pronunciation.
        EXPECT_EQ(dictionary.Knows(c.Clean), !c.Pronunciations.empty()) << c.Clean;
    }
    EXPECT_EQ(dictionary.OfRaw("READ(2)"), "R EH D");
    EXPECT_EQ(dictionary.OfRaw("BALL"), "B AA L") << "a raw word given twice keeps its later line";
    EXPECT_EQ(dictionary.OfRaw("read"), std::nullopt) << "raw words are matched exactly";
    EXPECT_EQ(dictionary.OfRaw("READ(4)"), std::nullopt);

    auto words = dictionary.RawWords();
    // Nine lines are read, but BALL stands on two of them.
    ASSERT_EQ(words.size(), 8u) << "the repeated raw word once";
    // A is only the sixth line of the text, so the list comes sorted and not in file order.
    EXPECT_EQ(words.front().Raw, "A");
    auto ball = std::find_if(words.begin(), words.end(), [](auto& w) { return w.Raw == "BALL"; });
    ASSERT_NE(ball, words.end());
    EXPECT_EQ(ball->Phonemes, "B AA L");
    EXPECT_EQ(PronunciationDictionary::CleanWord("READ(2)"), "read");
}

TEST(PronunciationDictionary, ALineWithoutATabIsRefusedAndLeavesItEmpty) {
    PronunciationDictionary dictionary;
    dictionary.Read(Small);
    // The first line is well formed and BALL was loaded earlier too, yet neither may survive the
    // failure on the second line.
    EXPECT_THROW(dictionary.Read("BALL\tB AO L\nRED R EH D\n"), Engine::Error);
    EXPECT_TRUE(dictionary.Empty());
    EXPECT_FALSE(dictionary.Knows("ball"));
    EXPECT_THROW(dictionary.Read("BALL\tB AO L\n\nRED\tR EH D\n"), Engine::Error) << "a blank line";
    // Empty text has no lines to refuse, so unlike a blank line it is accepted.
    dictionary.Read("");
    EXPECT_TRUE(dictionary.Empty());
}

} // namespace
} // namespace Tech::Speech
