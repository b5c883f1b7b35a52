/*
 * Pins the exact results of the text, number and date helpers, largely as inputs paired with
 * expected outputs. Text is UTF-8, and several cases use accented letters to show that characters,
 * not bytes, are cut, reversed and changed in case. Trailing spaces and unusual plurals in the
 * tables are compared literally, so a change in spelling rules shows up here. The date test
 * replaces the clock's source to give the day count a fixed present.
 */
#include "framework/general/StringExtensions.h"
#include "framework/general/StringUtility.h"

#include "engine/core/Clock.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using namespace Tech::General;

TEST(StringUtilityTest, CapitalizeScrambleAndEscapes) {
    EXPECT_EQ(StringUtility::Capitalize("a"), "A");
    EXPECT_EQ(StringUtility::Capitalize(""), "");
    EXPECT_EQ(StringUtility::Capitalize("élan vital"), "Élan vital");
    for (int i = 0; i < 20; ++i) {
        // The first letter must not stay first, which for two letters leaves one possible answer.
        // A single letter has nowhere to go and comes back as it is.
        ASSERT_EQ(StringUtility::Scramble("ab"), "ba");
        auto scrambled = StringUtility::Scramble("abcdé");
        // Five characters but six bytes, since é takes two.
        ASSERT_EQ(scrambled.size(), 6u);
        ASSERT_NE(scrambled[0], 'a');
    }
    EXPECT_EQ(StringUtility::Scramble("x"), "x");
    EXPECT_EQ(StringUtility::EscapeCharacters("say \"hi\""), "say \\\"hi\\\"");
    EXPECT_EQ(StringUtility::DescapeCharacters("say \\\"hi\\\""), "say \"hi\"");
}

TEST(StringUtilityTest, PunctuationAndWhiteSpace) {
    EXPECT_EQ(StringUtility::RemovePunctuation("It's a-ok, yes?!"), "Its aok yes");
    // Punctuation at the end produces an empty last piece.
    EXPECT_EQ(StringUtility::SplitOnPunctuation("a,b."), (std::vector<std::string>{"a", "b", ""}));
    // The extra argument makes spaces split as well.
    EXPECT_EQ(StringUtility::SplitOnPunctuation("a b,c", true), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(StringUtility::IsPunctuation("/"));
    EXPECT_FALSE(StringUtility::IsPunctuation(".."));
    // A whole run of white space becomes one replacement, and the non-breaking space C2 A0 counts
    // as white space. The literal is split because a c right after \xA0 would be read as another
    // hex digit.
    EXPECT_EQ(StringUtility::ReplaceWhiteSpace("a \t\n b\xC2\xA0"
                                               "c",
                                               "_"),
              "a_b_c");
    EXPECT_EQ(StringUtility::RemoveNumbers("a1b22"), "ab");
    // Digits outside ASCII count too, and are kept in their original form.
    EXPECT_EQ(StringUtility::ExtractNumbers("a1b2\xD9\xA3"), "12\xD9\xA3"); // Arabic-Indic three
}

TEST(StringUtilityTest, PathsNamesAndSorting) {
    EXPECT_EQ(StringUtility::GetFileNameFromPath("a/b/c.txt"), "c.txt");
    EXPECT_EQ(StringUtility::LastBitAfterCharacter("x.y.z", '.'), "z");
    // Without the separator the whole text comes back.
    EXPECT_EQ(StringUtility::LastBitAfterCharacter("xyz", '.'), "xyz");
    EXPECT_EQ(StringUtility::GetNamePossessiveEnglish("James"), "James'");
    EXPECT_EQ(StringUtility::GetNamePossessiveEnglish("Anna"), "Anna's");
    EXPECT_THROW(StringUtility::GetNamePossessiveEnglish(""), Engine::InvalidArgumentError);
    // Two characters are kept, which here is three bytes.
    EXPECT_EQ(StringUtility::Truncate("héllo", 2), "hé");
    EXPECT_EQ(StringUtility::Truncate("", 2), "");
    EXPECT_THROW(StringUtility::Truncate("a", -1), Engine::InvalidArgumentError);
    EXPECT_EQ(StringUtility::SortCommaSeparatedValues("c , a,b"), "a, b, c");
    // Matches do not overlap: after the one at 0 the search goes on at 2. IndexOfNth, tested
    // further down, does count overlapping matches.
    EXPECT_EQ(StringUtility::AllIndexesOf("aaaa", "aa"), (std::vector<size_t>{0, 2}));
    EXPECT_THROW(StringUtility::AllIndexesOf("a", ""), Engine::InvalidArgumentError);
    // Replacement also works inside words, so the "Mom" in "Moment" becomes "Mum".
    EXPECT_EQ(StringUtility::ConvertToUk("Moment of gray color"), "Mument of grey colour");
    EXPECT_EQ(StringUtility::ConvertToUs("Mum's favourite Grey"), "Mom's favorite Gray");
    EXPECT_EQ(StringUtility::Range("abcdef", 1, 4), "bc");
    EXPECT_THROW(StringUtility::Range("abc", 2, 2), Engine::InvalidArgumentError);
    std::vector<std::string> names{"file10", "file2", "file1"};
    StringUtility::ApplyAlphaNumericSorting(names);
    // Runs of digits compare as numbers, so 2 comes before 10.
    EXPECT_EQ(names, (std::vector<std::string>{"file1", "file2", "file10"}));
    std::string streamed;
    StringUtility::ToStream("héllo") >> streamed;
    EXPECT_EQ(streamed, "héllo");
}

TEST(StringExtensionsTest, NumberWordsNameTheNumberAssets) {
    // "and" goes before a final part below one hundred, even straight after a million. A round
    // hundred or thousand keeps its trailing space. The last row is the smallest int, written as a
    // subtraction because 2147483648 does not fit in an int, and its positive counterpart does not
    // fit either.
    const std::pair<int, const char*> cases[] = {
        {0, "zero"},
        {21, "twenty-one"},
        {115, "one hundred and fifteen"},
        {1234, "one thousand two hundred and thirty-four"},
        {1000001, "one million and one"},
        {2000, "two thousand "},
        {100, "one hundred "},
        {-5, "minus five"},
        {-2147483647 - 1, "minus two thousand one hundred and forty-seven million four hundred and "
                          "eighty-three thousand six hundred and forty-eight"},
    };
    for (auto [number, words] : cases)
        EXPECT_EQ(NumberToWords(number), words) << number;
}

TEST(StringExtensionsTest, PluralsKeepAYAfterAVowel) {
    // A y after a consonant becomes "ies" and after a vowel just takes an s. A lone y has no
    // letter before it and is treated like the consonant case. Words in o or s take "es", as
    // potato and bus show.
    const std::pair<const char*, const char*> cases[] = {
        {"box", "boxs"},      {"potato", "potatoes"}, {"bus", "buses"},
        {"berry", "berries"}, {"toy", "toys"},        {"monkey", "monkeys"},
        {"boy", "boys"},      {"cat", "cats"},        {"y", "ies"},
    };
    for (auto [word, plural] : cases)
        EXPECT_EQ(MakePlural(word), plural) << word;
    EXPECT_THROW(MakePlural(""), Engine::InvalidArgumentError);
}

TEST(StringExtensionsTest, SearchingAndShaping) {
    // Overlapping matches count: "aa" occurs at 0, 1 and 2, so the second is at 1 and there is no
    // fourth. Counting starts at one, so asking for match 0 throws.
    EXPECT_EQ(IndexOfNth("aaaa", "aa", 0, 2), 1);
    EXPECT_EQ(IndexOfNth("aaaa", "aa", 0, 4), -1);
    EXPECT_THROW(IndexOfNth("a", "a", 0, 0), Engine::InvalidArgumentError);
    EXPECT_EQ(ReplaceFirst("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(UppercaseFirst(""), "");
    EXPECT_EQ(Reverse("añb"), "bña");
    EXPECT_TRUE(Contains("Hello", "ELL", true));
    EXPECT_FALSE(Contains("Hello", "ELL", false));
    EXPECT_EQ(EnsureEndsWith("a/", '/'), "a/");
    // An exclamation mark already ends the sentence, so no full stop is added.
    EXPECT_EQ(EnsureEndsWithFullStop("Wow!"), "Wow!");
    EXPECT_EQ(EnsureEndsWithFullStop("Wow"), "Wow.");
    EXPECT_EQ(GetParentDir("a/b/c.txt"), "a/b/");
    // Goes one level above the file's own directory, which a bare file name does not have.
    EXPECT_EQ(GetOneUpDir("a/b/c.txt"), "a/");
    EXPECT_THROW(GetOneUpDir("c.txt"), Engine::InvalidArgumentError);
    EXPECT_EQ(FindTextBetween("x [a] y", "[", "]"), std::vector<std::string>{"[a"});
}

TEST(StringExtensionsTest, IntegerArithmetic) {
    EXPECT_EQ(LoopedAddition(3, 4, 5), 2);
    // The remainder keeps the sign of the sum: -7 modulo 5 is -2, so results can be negative.
    EXPECT_EQ(LoopedAddition(-7, 0, 5), -2);
    EXPECT_EQ(LoopedAddition(2147483647, 1, 5), -3); // wraps to the smallest value first
    EXPECT_EQ(DivRoundUp(7, 2), 4);
    EXPECT_EQ(DivRoundUp(-7, 2), -2);
    EXPECT_EQ(DivRoundUp(6, 2), 3);
    EXPECT_THROW(DivRoundUp(1, 0), Engine::InvalidArgumentError);
    // Halves round away from zero in both directions.
    EXPECT_EQ(Round(2.5f), 3);
    EXPECT_EQ(Round(-2.5f), -3);
    EXPECT_EQ(Round(2.4f), 2);
    std::vector<float> values{2, 4, 4, 4, 5, 5, 7, 9};
    // The mean is 5 and the squared differences add up to 32. Dividing by all 8 values gives 4,
    // whose root is 2; dividing by 7 would not give a whole number.
    EXPECT_DOUBLE_EQ(StandardDeviation(values), 2.0);
    EXPECT_THROW(StandardDeviation(std::vector<float>{}), Engine::InvalidOperationError);
    EXPECT_FLOAT_EQ(ToRGBScale(255), 1.0f);
}

TEST(StringExtensionsTest, Dates) {
    using namespace std::chrono;
    DateTime wednesday = sys_days(2024y / March / 13) + 15h + 30min;
    // Goes back to the latest Monday and drops the time of day. When the week starts on the same
    // weekday, only the time is dropped.
    EXPECT_EQ(StartOfWeek(wednesday, DayOfWeek::Monday), DateTime(sys_days(2024y / March / 11)));
    EXPECT_EQ(StartOfWeek(wednesday, DayOfWeek::Wednesday), DateTime(sys_days(2024y / March / 13)));
    // Thursday has not come yet this week, so the start lies six days back.
    EXPECT_EQ(StartOfWeek(wednesday, DayOfWeek::Thursday), DateTime(sys_days(2024y / March / 7)));
    // Captures by value because the clock keeps this source after the local variable is gone.
    Engine::Clock::SetSources(nullptr, [=] { return wednesday; });
    // Only full days count, rounded towards zero: 47 hours back is 1, and 25 hours ahead is -1.
    EXPECT_EQ(DaysAgo(wednesday - 47h), 1);
    EXPECT_EQ(DaysAgo(wednesday + 25h), -1);
    EXPECT_EQ(FormatToLocale(wednesday).size(), 10u);
    EXPECT_EQ(FormatToLocale(wednesday).substr(0, 8), "2024.03.");
}
