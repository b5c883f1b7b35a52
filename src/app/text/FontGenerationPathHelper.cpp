/*
 * Maps languages to raw font files and typefaces to settings paths and font asset keys, and keeps
 * the characters each typeface lacks. The path and key lookups hold no state: each answer comes
 * from a switch or from the name of the enum value, and the two switches throw for a value they do
 * not map. MissingCharacterMap pairs its two public lists by index, so code that edits them
 * directly has to keep them in step.
 */
#include "app/text/FontGenerationPathHelper.h"

#include "assets/FontData.h"
#include "engine/text/Utf8.h"

#include <boost/describe/enum_to_string.hpp>

namespace Client::Fonts {

using Tech::Localisation::Language;
namespace Keys = Client::Assets::FontData;

std::string FontGenerationPathHelper::RegionFallbackSettingsPath() {
    return std::string(SettingsFolder) + "/RegionFallbacksSettings.asset";
}

std::string FontGenerationPathHelper::LanguageChangeFallbackSettingsPath() {
    return std::string(SettingsFolder) + "/LanguageChangeFallbacksSettings.asset";
}

// The file name is built from the enumerator's own spelling, so RobotoBold gives
// "Assets/InternalAssets/FontData/FontSettings/RobotoBoldSettings.asset". Renaming an enumerator
// therefore changes the file it points to. A value with no described name contributes an empty
// string, which leaves just "Settings.asset" in that folder.
std::string FontGenerationPathHelper::SettingsPath(FontType type) {
    const char* name = boost::describe::enum_to_string(type, "");
    return std::string(SettingsFolder) + "/" + name + "Settings.asset";
}

// Several languages share a file: both English variants use Roboto Medium, while Russian, Spanish
// and Ukrainian use Rubik Regular. A language added to the enum needs a case here, or the call
// ends in the throw below.
std::string FontGenerationPathHelper::GetRegionCsvFontPath(Language language) {
    switch (language) {
    case Language::Chinese: return "Assets/FontsRaw/NotoSansCJKscRegular/NotoSansCJKscRegular.otf";
    case Language::English:
    case Language::EnglishUs: return "Assets/FontsRaw/RobotoMedium/RobotoMedium.ttf";
    case Language::Japanese: return "Assets/FontsRaw/NotoSansJPRegular/NotoSansJPRegular.otf";
    case Language::Vietnamese: return "Assets/FontsRaw/Helvetica/Helvetica.ttc";
    case Language::Russian:
    case Language::Spanish:
    case Language::Ukrainian: return "Assets/FontsRaw/RubikRegular/RubikRegular.ttf";
    case Language::Korean: return "Assets/FontsRaw/NotoSansKRRegular/NotoSansKR-Regular.otf";
    case Language::Thai: return "Assets/FontsRaw/NotoSansThai/NotoSansThai-Regular-Adjusted.ttf";
    }
    // The switch has no default label, so a compiler can warn about an enumerator without a case;
    // a value outside the enum falls through to here, and its number goes into the message.
    throw Engine::InvalidArgumentError("Specified argument was out of the range of valid values. (Parameter "
                                       "'language') Actual value was " +
                                       std::to_string(static_cast<int32_t>(language)) + ".");
}

// Language changes use the same raw files as the region lookup, so editing that switch alters
// both, and an unmapped language throws from there with the same message.
std::string FontGenerationPathHelper::GetLanguageChangeFontPath(Language language) {
    return GetRegionCsvFontPath(language);
}

// Each typeface is paired by hand with its generated key, so a new FontType needs a case here as
// well as its enumerator and its entry in the described list.
Engine::EnumKey FontGenerationPathHelper::GetFontAssetKey(FontType fontType) {
    switch (fontType) {
    case FontType::RobotoMedium: return Keys::RobotoMedium::RobotoMediumSDF;
    case FontType::RobotoRegular: return Keys::RobotoRegular::RobotoRegularSDF;
    case FontType::NotoSansCJKscMedium: return Keys::NotoSansCJKscMedium::NotoSansCJKscMediumSDF;
    case FontType::NotoSansCJKscRegular: return Keys::NotoSansCJKscRegular::NotoSansCJKscRegularSDF;
    case FontType::PingFang: return Keys::PingFang::PingFangSDF;
    case FontType::SFProRegular: return Keys::SFProRegular::SFProRegularSDF;
    case FontType::MgOpenModataBold: return Keys::MgOpenModataBold::MgOpenModataBoldSDF;
    case FontType::LiberationSans: return Keys::LiberationSans::LiberationSansSDF;
    case FontType::MgOpenModataRegular: return Keys::MgOpenModataRegular::MgOpenModataRegularSDF;
    case FontType::RobotoBold: return Keys::RobotoBold::RobotoBoldSDF;
    case FontType::RubikBold: return Keys::RubikBold::RubikBoldSDF;
    case FontType::RubikRegular: return Keys::RubikRegular::RubikRegularSDF;
    case FontType::RubikSemiBold: return Keys::RubikSemiBold::RubikSemiBoldSDF;
    case FontType::QuicksandBold: return Keys::QuicksandBold::QuicksandBoldSDF;
    case FontType::QuicksandMedium: return Keys::QuicksandMedium::QuicksandMediumSDF;
    case FontType::BrennickSerialHeavy: return Keys::BrennickSerialHeavy::BrennickSerialHeavySDF;
    case FontType::BrennickSerialRegular: return Keys::BrennickSerialRegular::BrennickSerialRegularSDF;
    case FontType::Helvetica: return Keys::Helvetica::HelveticaSDF;
    case FontType::HelveticaNeue: return Keys::HelveticaNeue::HelveticaNeueSDF;
    case FontType::NunitoBlack: return Keys::NunitoBlack::NunitoBlackSDF;
    case FontType::NunitoLight: return Keys::NunitoLight::NunitoLightSDF;
    case FontType::NotoSansKRRegular: return Keys::NotoSansKRRegular::NotoSansKRRegularSDF;
    case FontType::NotoSansKRMedium: return Keys::NotoSansKRMedium::NotoSansKRMediumSDF;
    case FontType::NotoSansJPRegular: return Keys::NotoSansJPRegular::NotoSansJPRegularSDF;
    case FontType::NotoSansJPMedium: return Keys::NotoSansJPMedium::NotoSansJPMediumSDF;
    case FontType::NotoSansThaiRegular: return Keys::NotoSansThaiRegular::NotoSansThaiRegularSDF;
    case FontType::NotoSansThaiRegularBoldEnglish:
        return Keys::NotoSansThaiRegularBoldEnglish::NotoSansThaiRegularBoldEnglishSDF;
    // HeiTi has a case of its own but no key, so it leaves the switch and throws with the actual
    // value 0.
    case FontType::HeiTi: break;
    }
    throw Engine::InvalidArgumentError("Specified argument was out of the range of valid values. (Parameter "
                                       "'fontType') Actual value was " +
                                       std::to_string(static_cast<int32_t>(fontType)) + ".");
}

// Finds the typeface's first position in FontTypes and splits the string at the same position into
// code points, each encoded again as its own UTF-8 string. A stored "é€" with a precomposed é
// gives two entries, of two and three bytes; cutting by bytes would break them. A base letter
// followed by a combining mark gives two entries.
std::vector<std::string> MissingCharacterMap::GetMissingCharacters(FontType type) const {
    std::vector<std::string> characters;
    for (size_t i = 0; i < FontTypes.size(); ++i) {
        if (FontTypes[i] != type)
            continue;
        // The lists are public and can differ in length; a typeface without a string at its
        // position yields an empty result instead of a read past the end.
        if (i < MissingCharacters.size())
            for (char32_t c : Engine::Text::DecodeUtf8(MissingCharacters[i]))
                characters.push_back(Engine::Text::EncodeUtf8(std::u32string(1, c)));
        break;
    }
    return characters;
}

void MissingCharacterMap::SetMissingCharacters(FontType type, std::string characters) {
    for (size_t i = 0; i < FontTypes.size(); ++i)
        if (FontTypes[i] == type) {
            if (i < MissingCharacters.size()) {
                // The new string replaces the old one whole; nothing is merged, so a caller adding
                // characters has to pass the earlier ones too.
                MissingCharacters[i] = std::move(characters);
                return;
            }
            break;
        }
    // With lists of equal length, pushing to both keeps the pairing: one typeface listed before
    // means the new typeface and its string both land at index 1.
    FontTypes.push_back(type);
    MissingCharacters.push_back(std::move(characters));
}

} // namespace Client::Fonts
