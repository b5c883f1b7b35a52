/*
 * Pins three separate text helpers: a comparison that reads digit runs as numbers, an edit
 * distance over characters or phonemes, and the cutting of a sentence into groups of neighbouring
 * words. The order of results matters in each: ties between numbers, ties between closest matches
 * and the sequence of cuttings are all asserted.
 */
#include "framework/general/AlphaNumericComparer.h"
#include "framework/general/LevenshteinDistance.h"
#include "framework/general/SentencePermutation.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Tech::General;

TEST(AlphaNumericComparerTest, SortsNumbersByValueAndLettersWithoutCase) {
    AlphaNumericComparer comparer;
    // Reduces the result to -1, 0 or 1, so the table fixes the direction and not the size.
    auto sign = [&](std::string_view a, std::string_view b) {
        int c = comparer.Compare(a, b);
        return (c > 0) - (c < 0);
    };
    // Numbers compare by value first. When the values are equal, more leading zeros come first, so
    // file007, file07, file7. Spaces and punctuation go before digits, and digits before letters.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"file2", "file10", -1},
        {"file007", "file07", -1},
        {"file07", "file7", -1},
        {"ab", "abc", -1},
        {"abc", "ab", 1},
        {"", "a", -1},
        {"", "", 0},
        {" a", "a", -1},
        {"!z", "0", -1},
        {"Apple", "apple", 0},
        {"a1", "ab", -1},
        {"a-", "ab", -1},
        {"file10", "file10", 0},
        {"x00", "x0", -1},
    };
    for (auto [a, b, expected] : cases)
        EXPECT_EQ(sign(a, b), expected) << a << " vs " << b;
    std::string empty;
    // A null string sorts before an empty one, and two nulls are equal.
    EXPECT_LT(comparer.Compare(nullptr, &empty), 0);
    EXPECT_EQ(comparer.Compare(nullptr, nullptr), 0);

    std::vector<std::string> names{"file007", "file10", "file7", "file2", "file07", "File1"};
    // std::sort needs a consistent strict ordering, so the rules above must never contradict each
    // other.
    std::sort(names.begin(), names.end(), comparer);
    EXPECT_EQ(names, (std::vector<std::string>{"File1", "file2", "file007", "file07", "file7", "file10"}));
}

TEST(LevenshteinDistanceTest, DistancesAndClosestMatch) {
    EXPECT_EQ(LevenshteinDistance::Compute("book", "back"), 2);
    EXPECT_EQ(LevenshteinDistance::Compute("", "abc"), 3);
    EXPECT_EQ(LevenshteinDistance::Compute("Abc", "abc"), 1);
    // A swap of neighbours is not a single step; it costs two edits.
    EXPECT_EQ(LevenshteinDistance::Compute("ab", "ba"), 2);
    EXPECT_EQ(LevenshteinDistance::Compute("ñ", "n"), 1);
    std::vector<std::string> heard{"K", "AE", "T"}, expected{"K", "AH", "T", "S"};
    // Each phoneme is one unit: AE to AH is one edit, and the added S is the second.
    EXPECT_EQ(LevenshteinDistance::ComputePhonemes(heard, expected), 2);
    std::vector<std::string> candidates{"bat", "cut", "cart"};
    // All three candidates are one edit away from "cat", so the first in the list wins.
    EXPECT_EQ(LevenshteinDistance::GetClosestMatch("cat", candidates), "bat");
    EXPECT_EQ(LevenshteinDistance::GetClosestMatch("cat", {}), "");
}

TEST(SentencePermutationTest, CuttingsInTheirOrder) {
    auto texts = [](std::string_view sentence) {
        std::vector<std::string> out;
        for (auto& p : SentencePermutation::CreateSentencePermutations(sentence))
            out.push_back(p.ToString());
        return out;
    };
    // Starts with the uncut sentence and ends with single words. Four words could be cut in eight
    // ways, but these six are the expected ones.
    EXPECT_EQ(texts("the big red fox"),
              (std::vector<std::string>{"[the big red fox]", "[the big red], [fox]", "[the], [big red fox]",
                                        "[the big], [red fox]", "[the], [big red], [fox]",
                                        "[the], [big], [red], [fox]"}));
    EXPECT_EQ(texts("hello"), std::vector<std::string>{"[hello]"});
    EXPECT_EQ(texts("a b"), (std::vector<std::string>{"[a b]", "[a], [b]"}));
    auto five = texts("a b c d e");
    EXPECT_EQ(five.front(), "[a b c d e]");
    EXPECT_EQ(five.back(), "[a], [b], [c], [d], [e]");
    // A set drops repeats, so equal sizes mean that no cutting occurs twice.
    EXPECT_EQ(std::set<std::string>(five.begin(), five.end()).size(), five.size());
}
