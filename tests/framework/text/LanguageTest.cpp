/*
 * Checks the lookups from language and culture values to codes and names, culture-aware casing,
 * and the rewriting of Thai marks into private-use code points. The expectations pin down which
 * lookups fall back to a default on an unknown value and which throw. The formatter is driven
 * through its UTF-16 overload by a table of input and output pairs, then through the narrow-string
 * overload, which returns an optional.
 */
#include "framework/text/Language.h"
#include "framework/text/ThaiStringFormatter.h"

#include <gtest/gtest.h>

using namespace Tech::Localisation;

TEST(LanguageTest, CodesAndNames) {
    using L = LanguageExtensionsShared;
    EXPECT_EQ(L::GetMiniLanguageCode(Language::English), "en");
    EXPECT_EQ(L::GetMiniLanguageCode(Language::EnglishUs), "en");
    EXPECT_EQ(L::GetShortName(Language::English), "EN");
    EXPECT_EQ(L::GetShortName(Language::EnglishUs), "EN-US");
    EXPECT_EQ(L::GetLanguageCode(Language::Spanish), "es-MX");
    EXPECT_EQ(L::GetCultureName(Language::Thai), "ไทย");
    EXPECT_FALSE(L::HasPrismicData(Language::Japanese));
    EXPECT_TRUE(L::HasPrismicData(Language::Korean));
    // No enumerator is expected for 42, so the language lookups fall back to UK English and report
    // no Prismic data instead of throwing.
    auto outside = static_cast<Language>(42);
    EXPECT_EQ(L::GetLanguageCode(outside), "en-GB");
    EXPECT_EQ(L::GetCultureName(outside), "English (UK)");
    EXPECT_FALSE(L::HasPrismicData(outside));

    EXPECT_EQ(L::GetCultureCode(TeachingCulture::EnglishUs), "en-US");
    // For the same out-of-range culture the name falls back but the code throws, so the two
    // lookups are not interchangeable on unchecked values.
    EXPECT_EQ(L::GetCultureName(static_cast<TeachingCulture>(0)), "English (UK)");
    EXPECT_THROW(L::GetCultureCode(static_cast<TeachingCulture>(0)), Engine::InvalidArgumentError);

    EXPECT_EQ(L::ToLanguage(CultureInfo("en-US")), Language::EnglishUs);
    EXPECT_EQ(L::ToLanguage(CultureInfo("vi")), Language::Vietnamese);
    // The code has to match as a whole: "vi" is found, while "vi-VN" is not shortened to its
    // language part and throws.
    EXPECT_THROW(L::ToLanguage(CultureInfo("vi-VN")), Engine::InvalidOperationError);
    EXPECT_EQ(L::GetNamePossessive("James", Language::English), "James'");
    EXPECT_EQ(L::GetNamePossessive("James", Language::Thai), "James");
}

TEST(LanguageTest, CulturesCaseTextByTheirLanguage) {
    // Upper-casing can change the number of characters, as one ß becomes SS.
    EXPECT_EQ(CultureInfo("en-GB").ToUpper("straße"), "STRASSE");
    EXPECT_EQ(CultureInfo("tr-TR").ToUpper("i"), "İ");
    EXPECT_EQ(CultureInfo("en-GB").ToLower("ÀB"), "àb");
}

TEST(ThaiStringFormatterTest, ShiftsMarksAsTheFontsExpect) {
    // The expected output depends on the neighbours of a mark. The tone mark U+0E48 becomes U+F705
    // straight after U+0E1B, but U+F713 when U+0E34 stands between them. U+0E33 after a tone mark
    // on U+0E1B is split, and its upper part moves in front of the tone: 0E49 0E33 gives F711 F714
    // 0E32. After U+0E01 the same vowel stays whole.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"abc", u"abc"},
        {u"\u0E1B\u0E48", u"\u0E1B\uF705"},
        {u"\u0E01\u0E38\u0E48", u"\u0E01\u0E38\uF70A"},
        {u"\u0E01\u0E48\u0E33", u"\u0E01\u0E48\u0E33"},
        {u"\u0E1B\u0E49\u0E33", u"\u0E1B\uF711\uF714\u0E32"},
        {u"\u0E1B\u0E49\u0E4D", u"\u0E1B\uF711\uF714"},
        {u"\u0E1B\u0E34\u0E48", u"\u0E1B\uF701\uF713"},
        {u"\u0E0E\u0E38", u"\u0E0E\uF718"},
        {u"\u0E10\u0E38", u"\uF700\u0E38"},
        {u"\u0E0D\u0E39", u"\uF70F\u0E39"},
        {u"\u0E48\u0E01", u"\u0E48\u0E01"},
        {u"\u0E1B", u"\u0E1B"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(ThaiStringFormatter::Format(std::u16string_view(input)), expected);
    // Empty narrow input gives no value at all, not an empty string.
    EXPECT_EQ(ThaiStringFormatter::Format(std::string_view("")), std::nullopt);
    EXPECT_EQ(ThaiStringFormatter::Format(std::string_view("ป่า")), "ป\uF705า");
}
