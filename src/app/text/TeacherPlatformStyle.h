#pragma once

#include "app/text/FontColour.h"
#include "app/text/FontType.h"

#include "framework/text/Language.h"

namespace Client::TeacherPlatform {

/// One text style: typeface, colour, sizes and spacing. The shared styles of the table are
/// changed in place by LocaliseFontType, so every text that uses one sees the last language.
class TeacherPlatformStyle {
public:
    using FontType = Utility::FontType;
    using Language = Tech::Localisation::Language;

    TeacherPlatformStyle(FontColour colour, int targetFontSize, int minFontSize, FontType font)
        : Font(font), Colour(colour), TargetFontSize(targetFontSize), MinFontSize(minFontSize),
          _originalFontType(font) {}
    TeacherPlatformStyle(FontColour colour, int targetFontSize, FontType font)
        : TeacherPlatformStyle(colour, targetFontSize, targetFontSize, font) {}
    /// Copies colour, sizes and the current font (which becomes the new style's own); spacing and
    /// case start afresh.
    explicit TeacherPlatformStyle(const TeacherPlatformStyle& style)
        : TeacherPlatformStyle(style.Colour, style.TargetFontSize, style.MinFontSize, style.Font) {}
    TeacherPlatformStyle(const TeacherPlatformStyle& style, int targetFontSize)
        : TeacherPlatformStyle(style.Colour, targetFontSize, style.MinFontSize, style.Font) {}
    TeacherPlatformStyle(const TeacherPlatformStyle& style, int targetFontSize, int minFontSize)
        : TeacherPlatformStyle(style.Colour, targetFontSize, minFontSize, style.Font) {}
    TeacherPlatformStyle& operator=(const TeacherPlatformStyle&) = delete;

    /// Switches `Font` to the language's typeface when the language differs from the last one.
    void LocaliseFontType(Language localiseTo);
    FontType OriginalFontType() const { return _originalFontType; }

    FontType Font;
    Language CurrentLocalisationLanguage = Language::English;
    FontColour Colour;
    int TargetFontSize;
    int MinFontSize;
    float LineSpacing = 0;
    float LetterSpacing = 0;
    bool UpperCaseOnly = false;

private:
    FontType _originalFontType;
};

/// The typeface that stands for another in a language, for the languages whose script or style
/// the designed typefaces do not serve.
class FontLanguageMapping {
public:
    struct FontMapData {
        Utility::FontType FromFont;
        Utility::FontType ToFont;
    };
    static const std::vector<FontMapData>* FontMap(Tech::Localisation::Language language);
    static Utility::FontType LocaliseFont(Utility::FontType fontType,
                                          Tech::Localisation::Language toLanguage);
};

} // namespace Client::TeacherPlatform
