/*
 * Answers questions about the interface language and the taught variety of English from one
 * constant table. A Language value is the index of its row, and the small getters each return one
 * column of it. TeachingCulture has no table of its own: its codes are looked up through the
 * matching Language. ToLanguage goes the other way, from a culture's name back to the enumeration.
 */
#include "framework/text/Language.h"

#include "framework/general/EnumValues.h"
#include "framework/general/StringUtility.h"

#include "engine/core/Errors.h"

namespace Tech::Localisation {

namespace {
struct LanguageRow {
    const char* Code;
    // Not unique: both Englishes have "en", so a language can't be found again from this column.
    const char* Mini;
    const char* Short;
    const char* Name;
    bool Prismic;
};

// The row order must follow the numeric values of Language, since RowOf indexes by them. A new
// language needs its row at the position of its value and a higher bound in RowOf.
constexpr LanguageRow Rows[] = {
    {"zh-CN", "zh", "CN", "简体中文", true},
    {"en-GB", "en", "EN", "English (UK)", true},
    {"ja-JP", "ja", "JP", "日本語", false},
    {"vi", "vi", "VI", "Tiếng Việt", true},
    {"ru", "ru", "RU", "русский", true},
    {"es-MX", "es", "ES", "español (México)", true},
    {"uk-UA", "uk", "UK", "українська", true},
    {"ko", "ko", "KO", "한국어", true},
    {"en-US", "en", "EN-US", "English (US)", true},
    {"th-TH", "th", "TH", "ไทย", false},
};
/// What a value outside the enumeration gets.
constexpr LanguageRow Fallback = {"en-GB", "en", "EN", "English (UK)", false};

const LanguageRow& RowOf(Language language) {
    auto index = static_cast<int32_t>(language);
    // Thai (9) reads the last row, while -1 or 10 gets Fallback. That differs from the English row
    // in one column: HasPrismicData is false for an unknown value and true for English.
    return index >= 0 && index < 10 ? Rows[index] : Fallback;
}
} // namespace

std::string LanguageExtensionsShared::GetLanguageCode(Language language) { return RowOf(language).Code; }
std::string LanguageExtensionsShared::GetMiniLanguageCode(Language language) { return RowOf(language).Mini; }
std::string LanguageExtensionsShared::GetShortName(Language language) { return RowOf(language).Short; }
std::string LanguageExtensionsShared::GetCultureName(Language language) { return RowOf(language).Name; }
bool LanguageExtensionsShared::HasPrismicData(Language language) { return RowOf(language).Prismic; }
CultureInfo LanguageExtensionsShared::ToCultureInfo(Language language) {
    return CultureInfo(GetLanguageCode(language));
}

// The switch has no default, so a value such as 0 drops through to the throw.
std::string LanguageExtensionsShared::GetCultureCode(TeachingCulture culture) {
    switch (culture) {
    case TeachingCulture::EnglishUk: return GetLanguageCode(Language::English);
    case TeachingCulture::EnglishUs: return GetLanguageCode(Language::EnglishUs);
    }
    throw Engine::InvalidArgumentError(
        "Specified argument was out of the range of valid values. (Parameter 'culture') Actual value was " +
        std::to_string(static_cast<int32_t>(culture)) + ".");
}

std::string LanguageExtensionsShared::GetCultureName(TeachingCulture culture) {
    // Unlike GetCultureCode this never throws: a value other than EnglishUs is named as UK
    // English.
    return culture == TeachingCulture::EnglishUs ? "English (US)" : "English (UK)";
}

CultureInfo LanguageExtensionsShared::ToCultureInfo(TeachingCulture culture) {
    return CultureInfo(GetCultureCode(culture));
}

// The comparison is case-sensitive and takes no shorter form: "en-US" gives EnglishUs, but "en"
// matches nothing and throws. The codes in the table are distinct, so at most one language can
// match.
Language LanguageExtensionsShared::ToLanguage(const CultureInfo& culture) {
    for (Language language : General::EnumValues<Language>())
        if (GetLanguageCode(language) == culture.Name())
            return language;
    throw Engine::InvalidOperationError("Sequence contains no matching element");
}

std::string LanguageExtensionsShared::GetNamePossessive(std::string_view name, Language language) {
    if (language == Language::English || language == Language::EnglishUs)
        return General::StringUtility::GetNamePossessiveEnglish(name);
    return std::string(name);
}

} // namespace Tech::Localisation
