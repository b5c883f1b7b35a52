#pragma once

#include <string>
#include <string_view>

namespace Tech::General {

/// Unicode character classes and simple case mapping for single code points, as the
/// application's culture sees them.
class Characters {
public:
    static bool IsLetter(char32_t c);
    /// A decimal digit of any script.
    static bool IsDigit(char32_t c);
    static bool IsLetterOrDigit(char32_t c) { return IsLetter(c) || IsDigit(c); }
    static bool IsWhiteSpace(char32_t c);
    static char32_t ToLower(char32_t c);
    static char32_t ToUpper(char32_t c);

    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
};

} // namespace Tech::General
