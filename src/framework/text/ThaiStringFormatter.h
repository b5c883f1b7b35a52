#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tech::Localisation {

/// Rewrites Thai text so that stacked vowel and tone marks do not collide: marks over tall
/// consonants, over upper vowels or beside SARA AM move to the shifted forms that Thai
/// fonts carry at private-use code points (U+F700 to U+F71A).
class ThaiStringFormatter {
public:
    /// None for an empty text.
    static std::optional<std::string> Format(std::string_view s);
    /// Works on 16-bit units, as the shifted forms are defined.
    static std::u16string Format(std::u16string_view s);

    /// The four tone marks and THANTHAKHAT.
    static bool IsTop(char16_t c) { return c >= 0x0E48 && c <= 0x0E4C; }
    /// Below-base vowels.
    static bool IsLower(char16_t c) { return c >= 0x0E38 && c <= 0x0E3A; }
    static bool IsBase(char16_t c) { return (c >= 0x0E01 && c <= 0x0E30) || c == 0x0E40 || c == 0x0E41; }
    /// Consonants with a tall ascender.
    static bool IsBaseAsc(char16_t c) { return c == 0x0E1B || c == 0x0E1D || c == 0x0E1F || c == 0x0E2C; }
    /// Above-base vowels and signs.
    static bool IsUpper(char16_t c) {
        return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E37) || c == 0x0E47 || c == 0x0E4D;
    }
    /// Consonants with a descender.
    static bool IsBaseDesc(char16_t c) { return c == 0x0E0E || c == 0x0E0F; }
};

} // namespace Tech::Localisation
