#pragma once

#include "app/text/FontType.h"

#include "engine/core/Enum.h"
#include "framework/text/Language.h"

#include <string>
#include <vector>

namespace Client::Fonts {

using TeacherPlatform::Utility::FontType;

/// Where font generation keeps its data, and which font asset each typeface loads.
class FontGenerationPathHelper {
public:
    static constexpr const char* SettingsFolder = "Assets/InternalAssets/FontData/FontSettings";
    static constexpr const char* RegionFallbacksFolder =
        "Assets/InternalAssets/FontData/RegionCsvFallbackFonts";
    static constexpr const char* LanguageChangeFallbacksFolder =
        "Assets/InternalAssets/FontData/LanguageChangeFallbackFonts";
    static constexpr const char* RegionFontSuffix = "_RegionCsvFallback";
    static constexpr const char* LanguageChangeFontSuffix = "_LanguageChangeFallback";

    static std::string RegionFallbackSettingsPath();
    static std::string LanguageChangeFallbackSettingsPath();
    static std::string SettingsPath(FontType type);
    /// The raw font file used for the characters of a language; raises outside the languages.
    static std::string GetRegionCsvFontPath(Tech::Localisation::Language language);
    static std::string GetLanguageChangeFontPath(Tech::Localisation::Language language);
    /// The font asset of a typeface; raises for `HeiTi` and any value without one.
    static Engine::EnumKey GetFontAssetKey(FontType fontType);
};

/// Where the characters a generated font holds come from.
enum class CharacterSourceOptions : int32_t {
    FromFontSettings = 0,
    UnicodeBlock = 1,
    Localisations = 2,
    Curriculum = 3,
    LocalisationsAndCurriculum = 4,
};

/// The characters found missing in each typeface, as two lists kept side by side.
class MissingCharacterMap {
public:
    std::vector<FontType> FontTypes;
    std::vector<std::string> MissingCharacters;

    /// A copy of the typeface's characters, one entry each; empty for a typeface not listed.
    std::vector<std::string> GetMissingCharacters(FontType type) const;
    /// Replaces the typeface's characters, or adds the typeface to both lists.
    void SetMissingCharacters(FontType type, std::string characters);
};

} // namespace Client::Fonts
