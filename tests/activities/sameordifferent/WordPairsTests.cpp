/*
 * Checks which pairs are drawn from a word list: a pair is two list positions, a word with itself
 * included, and the second argument caps how many come back. Whether a pair is the same goes by
 * the words' text, not by their positions.
 */
#include "activities/sameordifferent/WordPairs.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Client::Activities::Activities2D::SameOrDifferent;

TEST(WordPairs, ThreeWordsGiveSixPairsOfWhichFiveArePlayedEachOnce) {
    const std::vector<std::string> words{"cat", "dog", "hen"};
    auto all = ChooseWordPairs(words, 100);
    // Three words give 3 * 4 / 2 = 6 pairs with Word1 <= Word2: three of a word with itself, three
    // mixed.
    ASSERT_EQ(all.size(), 6u);
    int same = 0;
    std::set<std::pair<size_t, size_t>> seen;
    for (const auto& pair : all) {
        EXPECT_LE(pair.Word1, pair.Word2);
        EXPECT_EQ(pair.Same(), pair.Word1 == pair.Word2) << pair.ToString();
        EXPECT_TRUE(seen.insert({pair.Word1, pair.Word2}).second) << "drawn twice: " << pair.ToString();
        same += pair.Same() ? 1 : 0;
    }
    EXPECT_EQ(same, 3);
    auto five = ChooseWordPairs(words, 5);
    ASSERT_EQ(five.size(), 5u);
    int sameInFive = 0;
    for (const auto& pair : five)
        sameInFive += pair.Same() ? 1 : 0;
    EXPECT_GE(sameInFive, 2) << "five of six pairs leave out at most one of the three same ones";
}

TEST(WordPairs, ShortListsPlayWhatTheyHave) {
    EXPECT_TRUE(ChooseWordPairs({}, 5).empty());
    auto one = ChooseWordPairs({"cat"}, 5);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0].Same());
    EXPECT_EQ(one[0].ToString(), "Pair: cat, cat, Same? True");
    EXPECT_EQ(ChooseWordPairs({"cat", "dog"}, 5).size(), 3u);
}

TEST(WordPairs, TwoEntriesOfOneWordAreTheSame) {
    auto pairs = ChooseWordPairs({"cat", "cat"}, 5);
    // The positions are (0,0), (0,1) and (1,1); the mixed pair counts as the same through its text
    // alone.
    ASSERT_EQ(pairs.size(), 3u);
    for (const auto& pair : pairs)
        EXPECT_TRUE(pair.Same()) << "the same word is the same, whatever its place";
}

} // namespace
