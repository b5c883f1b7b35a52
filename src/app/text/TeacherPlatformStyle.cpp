/*
 * Swaps a text style's typeface for one that suits a language. A style hands its original typeface
 * and the language to the mapping, which searches a list for that language and gives back the
 * substitute, or the same typeface when there is none. The lists are unfolded from one table on
 * first use and stay unchanged afterwards.
 */
#include "app/text/TeacherPlatformStyle.h"

#include <map>

namespace Client::TeacherPlatform {

using Tech::Localisation::Language;
using F = Utility::FontType;

// Looks up the original typeface, not the current `Font`, so switches don't build on each other:
// RobotoMedium in Chinese, then Korean, ends as NotoSansKRMedium, whereas NotoSansCJKscMedium has
// no row to start from. English has no list, so it restores the original.
void TeacherPlatformStyle::LocaliseFontType(Language localiseTo) {
    if (localiseTo == CurrentLocalisationLanguage)
        return;
    CurrentLocalisationLanguage = localiseTo;
    Font = FontLanguageMapping::LocaliseFont(_originalFontType, localiseTo);
}

namespace {

/// One source typeface and what stands for it in each language, in the order of `Languages`;
/// the source itself means "no entry".
struct Substitution {
    F From;
    // Entry i belongs to `Languages[i]`. A row with too few entries still compiles, and the zero
    // values that fill it count as real substitutes.
    F To[8];
};

constexpr Language Languages[8] = {Language::Chinese,   Language::Japanese,   Language::Korean,
                                   Language::Thai,      Language::Vietnamese, Language::Russian,
                                   Language::Ukrainian, Language::Spanish};

// clang-format off
constexpr Substitution Substitutions[] = {
    {F::SFProRegular, {F::PingFang, F::NotoSansJPRegular, F::NotoSansKRRegular, F::NotoSansThaiRegular,
                       F::Helvetica, F::RubikRegular, F::RubikRegular, F::RubikRegular}},
    {F::RobotoMedium, {F::NotoSansCJKscMedium, F::NotoSansJPMedium, F::NotoSansKRMedium, F::NotoSansThaiRegular,
                       F::HelveticaNeue, F::RubikBold, F::RubikBold, F::RubikBold}},
    {F::RobotoRegular, {F::NotoSansCJKscRegular, F::NotoSansJPRegular, F::NotoSansKRRegular, F::NotoSansThaiRegular,
                        F::Helvetica, F::RubikRegular, F::RubikRegular, F::RubikRegular}},
    {F::RobotoBold, {F::NotoSansCJKscRegular, F::NotoSansJPRegular, F::NotoSansKRMedium, F::NotoSansThaiRegular,
                     F::HelveticaNeue, F::RubikBold, F::RubikBold, F::RubikBold}},
    {F::RubikBold, {F::NotoSansCJKscRegular, F::NotoSansJPRegular, F::NotoSansKRMedium, F::NotoSansThaiRegular,
                    F::HelveticaNeue, F::RubikBold, F::RubikBold, F::RubikBold}},
    {F::RubikSemiBold, {F::NotoSansCJKscRegular, F::NotoSansJPRegular, F::NotoSansKRMedium, F::NotoSansThaiRegular,
                        F::HelveticaNeue, F::RubikSemiBold, F::RubikSemiBold, F::RubikSemiBold}},
    {F::RubikRegular, {F::NotoSansCJKscRegular, F::NotoSansJPRegular, F::NotoSansKRRegular, F::NotoSansThaiRegular,
                       F::Helvetica, F::RubikRegular, F::RubikRegular, F::RubikRegular}},
    {F::MgOpenModataBold, {F::NotoSansCJKscMedium, F::NotoSansJPMedium, F::NotoSansKRMedium,
                           F::NotoSansThaiRegularBoldEnglish, F::QuicksandBold, F::NunitoBlack, F::NunitoBlack,
                           F::BrennickSerialHeavy}},
    {F::MgOpenModataRegular, {F::NotoSansCJKscRegular, F::NotoSansJPRegular, F::NotoSansKRRegular,
                              F::NotoSansThaiRegularBoldEnglish, F::QuicksandMedium, F::NunitoLight, F::NunitoLight,
                              F::BrennickSerialRegular}},
};
// clang-format on

const std::map<Language, std::vector<FontLanguageMapping::FontMapData>>& Map() {
    static const auto map = [] {
        std::map<Language, std::vector<FontLanguageMapping::FontMapData>> made;
        // Rows equal to their source are left out: RubikBold gets no Russian entry, and the lookup
        // then falls back to RubikBold itself.
        for (size_t column = 0; column < std::size(Languages); ++column)
            for (const Substitution& row : Substitutions)
                if (row.To[column] != row.From)
                    made[Languages[column]].push_back({row.From, row.To[column]});
        return made;
    }();
    return map;
}

} // namespace

// Null when the language has no substitutes. The pointer stays valid because the map is static and
// never changes.
const std::vector<FontLanguageMapping::FontMapData>* FontLanguageMapping::FontMap(Language language) {
    auto found = Map().find(language);
    return found == Map().end() ? nullptr : &found->second;
}

Utility::FontType FontLanguageMapping::LocaliseFont(Utility::FontType fontType, Language toLanguage) {
    const auto* list = FontMap(toLanguage);
    if (list == nullptr)
        return fontType;
    // The first match wins, so a source typeface should have one row only.
    for (const FontMapData& entry : *list)
        if (entry.FromFont == fontType)
            return entry.ToFont;
    return fontType;
}

} // namespace Client::TeacherPlatform
