/*
 * Classifies code points and maps their case: plain comparisons decide the ASCII range, and the
 * rest goes to one process-wide wide-character facet or to fixed lists. The string overloads
 * decode UTF-8, map each code point with the single-character overloads and encode the result
 * again.
 */
#include "framework/general/Characters.h"

#include "engine/text/Utf8.h"

#include <locale>

namespace Tech::General {

namespace {
/// The character tables of the C.UTF-8 locale cover all of Unicode; without it, ASCII only.
const std::ctype<wchar_t>& Table() {
    // Built once on first use; the language makes this initialisation thread-safe, and later calls
    // share the object.
    static const std::locale locale = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::exception&) {
            return std::locale::classic();
        }
    }();
    // The facet belongs to the locale, so this reference stays valid because the locale above is
    // static too.
    static const auto& table = std::use_facet<std::ctype<wchar_t>>(locale);
    return table;
}
bool Is(std::ctype_base::mask mask, char32_t c) { return Table().is(mask, static_cast<wchar_t>(c)); }
} // namespace

bool Characters::IsLetter(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return Is(std::ctype_base::alpha, c) && !Is(std::ctype_base::digit, c);
}

bool Characters::IsDigit(char32_t c) {
    if (c < 0x80)
        return c >= '0' && c <= '9';
    // Decimal digits of other scripts sit in runs of ten that start at a ...0 code point.
    static constexpr char32_t Zeros[] = {0x660, 0x6F0, 0x7C0,  0x966,  0x9E6,  0xA66,  0xAE6,
                                         0xB66, 0xBE6, 0xC66,  0xCE6,  0xD66,  0xDE6,  0xE50,
                                         0xED0, 0xF20, 0x1040, 0x1090, 0x17E0, 0x1810, 0xFF10};
    // Each entry covers ten code points: U+0665 lies in the run from 0x660, since 0x665 < 0x66A,
    // while U+066A lies in none.
    for (char32_t zero : Zeros)
        if (c >= zero && c < zero + 10)
            return true;
    return false;
}

bool Characters::IsWhiteSpace(char32_t c) {
    if (c < 0x80)
        return c == ' ' || (c >= 0x09 && c <= 0x0D);
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

char32_t Characters::ToLower(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return static_cast<char32_t>(Table().tolower(static_cast<wchar_t>(c)));
}

char32_t Characters::ToUpper(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - 32 : c;
    return static_cast<char32_t>(Table().toupper(static_cast<wchar_t>(c)));
}

std::string Characters::ToLower(std::string_view text) {
    std::string out;
    // The output is built afresh rather than edited in place, because a mapped code point may need
    // a different number of bytes.
    for (char32_t c : Engine::Text::DecodeUtf8(text))
        Engine::Text::AppendUtf8(out, ToLower(c));
    return out;
}

std::string Characters::ToUpper(std::string_view text) {
    std::string out;
    for (char32_t c : Engine::Text::DecodeUtf8(text))
        Engine::Text::AppendUtf8(out, ToUpper(c));
    return out;
}

} // namespace Tech::General
