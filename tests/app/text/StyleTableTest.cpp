/*
 * Checks the text styling tables: styles looked up by value or by name, palette colours, font
 * substitution per language, and the mapping from typefaces to asset keys and file paths. Style
 * lookups hand out shared instances, while the localisation test builds its own style objects so
 * that changing their language leaves the table alone. Inputs without an entry are tested beside
 * the good ones, because some lookups throw and others return the input or null.
 */
#include "app/text/FontGenerationPathHelper.h"
#include "app/text/TeacherPlatformStyles.h"

#include "assets/FontData.h"
#include "framework/general/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace Client::TeacherPlatform;
using Client::Fonts::FontGenerationPathHelper;
using Client::Fonts::MissingCharacterMap;
using F = Utility::FontType;
using Tech::Localisation::Language;

TEST(StyleTable, NamesAreInTableOrderAndValuesFindTheSharedInstance) {
    auto names = TeacherPlatformStyles::GetStyleNames();
    ASSERT_EQ(names.size(), 131u);
    EXPECT_EQ(names.front(), "GeneralHeading");
    EXPECT_EQ(names.back(), "PanelHeader");
    TeacherPlatformStyle& title = TeacherPlatformStyles::GetStyle(Style::Title);
    // Addresses are compared, not contents: lookups by value and by name must reach one and the
    // same object, so a change made through one reference shows through the other.
    EXPECT_EQ(&title, &TeacherPlatformStyles::GetStyle(Style::Title));
    EXPECT_EQ(&title, &TeacherPlatformStyles::GetStyle("Title"));
    EXPECT_EQ(title.Colour, FontColour::Brown);
    EXPECT_EQ(title.TargetFontSize, 40);
    // Every value names a row of its own name.
    for (const std::string& name : names) {
        // An unknown name throws, so getting past this call already proves that the listed name
        // has a row.
        TeacherPlatformStyle& style = TeacherPlatformStyles::GetStyle(name);
        EXPECT_EQ(&style, &TeacherPlatformStyles::GetStyle(name));
    }
    const TeacherPlatformStyle& tab = TeacherPlatformStyles::GetStyle(Style::TabActive);
    EXPECT_TRUE(tab.UpperCaseOnly);
    EXPECT_FLOAT_EQ(tab.LetterSpacing, 0.8f);
    EXPECT_EQ(TeacherPlatformStyles::GetStyle(Style::ReadyButton).MinFontSize, 40) << "minimum above target";
    EXPECT_EQ(TeacherPlatformStyles::NameOf(Style::GeneralHeading), "GeneralHeading");
}

// Style::Custom is requested before the handler is subscribed, so the two errors counted at the
// end belong to the name Nope and the numeric value 3.
TEST(StyleTable, CustomAndUnknownStylesRaiseAndUnknownOnesAreLogged) {
    EXPECT_THROW(TeacherPlatformStyles::GetStyle(Style::Custom), Engine::InvalidArgumentError);
    std::vector<std::string> errors;
    // The handler writes to the local vector by reference, so it must be unsubscribed, through
    // this same object, before the test returns.
    Tech::General::LogHandler handler([&](const std::string& m) { errors.push_back(m); });
    Tech::General::Log::SubscribeError(handler);
    // A plain try block is used because the message itself is checked, which EXPECT_THROW does not
    // allow.
    try {
        TeacherPlatformStyles::GetStyle("Nope");
        ADD_FAILURE() << "an unknown name must raise";
    } catch (const Engine::Error& e) {
        EXPECT_STREQ(e.what(), "Problem fetching style Nope");
    }
    EXPECT_THROW(TeacherPlatformStyles::GetStyle(static_cast<Style>(3)), Engine::Error);
    Tech::General::Log::UnsubscribeError(handler);
    ASSERT_EQ(errors.size(), 2u);
    // A search with rfind from position 0 can match only at the start, so this is a prefix test
    // and the log text may go on after the name.
    EXPECT_EQ(errors[0].rfind("Problem fetching style\nstyle.ToString():Nope", 0), 0u) << errors[0];
}

TEST(StyleTable, PaletteColoursAreTheNamedOnes) {
    Engine::Color mulberry = TeacherPlatformColours::GetColor(FontColour::Mulberry);
    EXPECT_FLOAT_EQ(mulberry.r, 1.0f);
    EXPECT_FLOAT_EQ(mulberry.g, 0.0f);
    // The divisor is a float on purpose: in integers 184 / 255 would be 0.
    EXPECT_FLOAT_EQ(mulberry.b, 184 / 255.0f);
    EXPECT_EQ(TeacherPlatformStyles::GetStyle(Style::BodyCopyMulberry).Colour, FontColour::Mulberry);
    EXPECT_FLOAT_EQ(TeacherPlatformColours::GetColor(FontColour::DarkGreyTransparent).a, 12 / 255.0f);
    EXPECT_EQ(TeacherPlatformColours::Text().size(), 34u);
    // Every number from 0 to 31 must resolve to a colour; the streamed value tells which one
    // threw.
    for (int value = 0; value < 32; ++value)
        EXPECT_NO_THROW(TeacherPlatformColours::GetColor(static_cast<FontColour>(value))) << value;
    EXPECT_FLOAT_EQ(TeacherPlatformColours::GetColor("BreadCrumbCurrent").r, 144 / 255.0f);
}

TEST(FontSubstitution, LanguagesSwapOnlyTheFontsTheirTableNames) {
    struct Case {
        F From;
        Language To;
        F Expected;
    };
    // A font its language's table does not list comes back unchanged, as HeiTi does for Chinese
    // and RubikSemiBold for Russian. English has no table at all, which the null check after the
    // loop confirms, so RobotoBold stays too.
    const Case cases[] = {
        {F::RobotoRegular, Language::Chinese, F::NotoSansCJKscRegular},
        {F::HeiTi, Language::Chinese, F::HeiTi},
        {F::RobotoBold, Language::English, F::RobotoBold},
        {F::RubikSemiBold, Language::Russian, F::RubikSemiBold},
        {F::MgOpenModataBold, Language::Thai, F::NotoSansThaiRegularBoldEnglish},
        {F::MgOpenModataRegular, Language::Spanish, F::BrennickSerialRegular},
        {F::SFProRegular, Language::Vietnamese, F::Helvetica},
        {F::RobotoMedium, Language::EnglishUs, F::RobotoMedium},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontLanguageMapping::LocaliseFont(c.From, c.To), c.Expected)
            << static_cast<int>(c.From) << " in " << static_cast<int>(c.To);
    EXPECT_EQ(FontLanguageMapping::FontMap(Language::English), nullptr);
}

// The style keeps its original font apart from the current one. Going to Thai replaces Font, and
// going back to English must start from the original, since English has no table that could map
// the Thai font back.
TEST(FontSubstitution, AStyleLocalisedAwayAndBackGetsItsOwnFontAgain) {
    TeacherPlatformStyle style(FontColour::Black, 20, F::MgOpenModataRegular);
    style.LocaliseFontType(Language::English);
    EXPECT_EQ(style.Font, F::MgOpenModataRegular);
    style.LocaliseFontType(Language::Thai);
    EXPECT_EQ(style.Font, F::NotoSansThaiRegularBoldEnglish);
    EXPECT_EQ(style.CurrentLocalisationLanguage, Language::Thai);
    // The copy takes the source's current font as its own original, so the Thai font becomes its
    // starting point and MgOpenModataRegular is not carried over.
    TeacherPlatformStyle copy(style, 30);
    EXPECT_EQ(copy.OriginalFontType(), F::NotoSansThaiRegularBoldEnglish)
        << "the copy keeps the current font";
    EXPECT_EQ(copy.MinFontSize, 20);
    style.LocaliseFontType(Language::English);
    EXPECT_EQ(style.Font, F::MgOpenModataRegular);
}

TEST(FontFiles, TypefacesNameTheirFontAssetsAndLanguagesTheirRawFonts) {
    Engine::EnumKey bold = FontGenerationPathHelper::GetFontAssetKey(F::QuicksandBold);
    // A key carries both the enum type and the number, so both are checked; the number 7 alone
    // would not tell one font's enum from another's.
    EXPECT_TRUE(bold.Is<Client::Assets::FontData::QuicksandBold>());
    EXPECT_EQ(bold.Value(), 7);
    // HeiTi is a real typeface without a font asset, and 55 is a number forced into the enum; both
    // must be refused with the same error.
    EXPECT_THROW(FontGenerationPathHelper::GetFontAssetKey(F::HeiTi), Engine::InvalidArgumentError);
    EXPECT_THROW(FontGenerationPathHelper::GetFontAssetKey(static_cast<F>(55)), Engine::InvalidArgumentError);
    EXPECT_EQ(FontGenerationPathHelper::GetRegionCsvFontPath(Language::Russian),
              FontGenerationPathHelper::GetRegionCsvFontPath(Language::Ukrainian));
    EXPECT_EQ(FontGenerationPathHelper::GetLanguageChangeFontPath(Language::EnglishUs),
              "Assets/FontsRaw/RobotoMedium/RobotoMedium.ttf");
    EXPECT_THROW(FontGenerationPathHelper::GetRegionCsvFontPath(static_cast<Language>(10)),
                 Engine::InvalidArgumentError);
    EXPECT_EQ(FontGenerationPathHelper::SettingsPath(F::RobotoMedium),
              "Assets/InternalAssets/FontData/FontSettings/RobotoMediumSettings.asset");
}

TEST(FontFiles, MissingCharactersAreKeptPerTypeface) {
    MissingCharacterMap map;
    EXPECT_TRUE(map.GetMissingCharacters(F::PingFang).empty());
    map.SetMissingCharacters(F::PingFang, "ab");
    // The second call replaces the first entry instead of adding to it, so one typeface remains in
    // the map and "ab" is gone.
    map.SetMissingCharacters(F::PingFang, "猫ก");
    ASSERT_EQ(map.FontTypes.size(), 1u);
    // The string is split by character, not by byte: each of these two takes three bytes in UTF-8,
    // so a byte split would give six pieces.
    EXPECT_EQ(map.GetMissingCharacters(F::PingFang), (std::vector<std::string>{"猫", "ก"}));
}

} // namespace
