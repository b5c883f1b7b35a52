#pragma once

#include "framework/text/Language.h"

#include <array>
#include <string>

namespace Client::Localisation {

using Tech::Localisation::Language;

/// The defaults of the localisation and the languages the settings screens offer.
struct LocalisationManagerConstants {
    static constexpr Language DefaultLanguage = Language::English;
    static constexpr Language DefaultEditorLanguage = Language::English;
    static constexpr bool ShouldAllowLanguageChange = true;
    static constexpr const char* LastLanguagePlayerPrefsKey = "LastUserLanguageSelection";
    static constexpr const char* UserTeachingCulturePlayerPrefsKey = "teaching_culture";
    static constexpr std::array<Language, 10> ActiveLanguages = {
        Language::English, Language::EnglishUs, Language::Chinese,   Language::Japanese,   Language::Korean,
        Language::Russian, Language::Spanish,   Language::Ukrainian, Language::Vietnamese, Language::Thai};
};

/// Per-language answers for the screens.
class LanguageExtensions {
public:
    /// The language's name in the current table ("Options/ChangeLanguage/Japanese"...).
    static std::string GetUserFriendlyString(Language language);
    /// Bold (1) for UK English, normal (0) for every other language.
    static int32_t GetFontStyle(Language language);
    static std::array<Language, 10> GetLanguageEnumerator();
    /// The code the iOS project is localised under; empty for Thai and unknown numbers.
    static std::string GetISOCode(Language language);
    static bool SupportsPBXProjectLocalisation(Language language);
};

} // namespace Client::Localisation
