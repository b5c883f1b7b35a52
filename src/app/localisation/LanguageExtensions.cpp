/*
 * Maps each language to the values that screens, plural rules and project localisation need.
 * Display names come from the loaded text table; the other answers are fixed here.
 */
#include "app/localisation/LanguageExtensions.h"

#include "app/localisation/LocalisationManager.h"

#include "engine/core/Enum.h"

namespace Client::Localisation {

std::string LanguageExtensions::GetUserFriendlyString(Language language) {
    // The table's key for Chinese differs from the enum name; other languages use their enum name
    // unchanged.
    std::string name = language == Language::Chinese ? "ChineseSimplified" : Engine::EnumName(language);
    return LocalisationManager::GetLocalisation("Options/ChangeLanguage/" + name);
}

int32_t LanguageExtensions::GetFontStyle(Language language) { return language == Language::English ? 1 : 0; }

std::array<Language, 10> LanguageExtensions::GetLanguageEnumerator() {
    std::array<Language, 10> all{};
    // Relies on the languages being numbered 0 to 9 without gaps; a new language needs both this
    // bound and the array size changed.
    for (int32_t i = 0; i < 10; ++i)
        all[static_cast<size_t>(i)] = static_cast<Language>(i);
    return all;
}

std::string LanguageExtensions::GetISOCode(Language language) {
    switch (language) {
    case Language::Chinese: return "zh-Hans";
    case Language::English: return "en-GB";
    case Language::Japanese: return "ja";
    case Language::Vietnamese: return "vi";
    case Language::Russian: return "ru";
    case Language::Spanish: return "es";
    case Language::Ukrainian: return "uk";
    case Language::Korean: return "ko";
    case Language::EnglishUs: return "en";
    default: return "";
    }
}

bool LanguageExtensions::SupportsPBXProjectLocalisation(Language language) {
    auto number = static_cast<int32_t>(language);
    // Numbers 0 to 8 pass; 9, the last that GetLanguageEnumerator yields, does not.
    return number >= 0 && number <= 8;
}

} // namespace Client::Localisation
