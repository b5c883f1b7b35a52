/*
 * Converts text between UTF-8, code points and UTF-16 units. Both functions that read UTF-8 step
 * through the bytes with Next, and both that write it go through AppendUtf8, so the handling of
 * bad input sits in those two: each puts U+FFFD in place of what it cannot accept.
 */
#include "engine/core/Utf8.h"

namespace Engine {

namespace {
constexpr char32_t Replacement = 0xFFFD;

/// Decodes the code point at `i`, advancing it past the sequence.
char32_t Next(std::string_view text, size_t& i) {
    // Needs i < text.size(). At least this byte is consumed, which is what ends the callers'
    // loops.
    auto byte = static_cast<unsigned char>(text[i++]);
    if (byte < 0x80)
        return byte;
    int extra = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((byte & 0xE0) == 0xC0) {
        extra = 1, cp = byte & 0x1F, least = 0x80;
    } else if ((byte & 0xF0) == 0xE0) {
        extra = 2, cp = byte & 0x0F, least = 0x800;
    } else if ((byte & 0xF8) == 0xF0) {
        extra = 3, cp = byte & 0x07, least = 0x10000;
    } else {
        // A stray continuation byte (0x80 to 0xBF) or a lead byte of 0xF8 and above.
        return Replacement;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed and gets decoded in its own right: E2 41 gives
        // U+FFFD, then 'A'.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return Replacement;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // `least` rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return Replacement;
    return cp;
}
} // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = Replacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
        out += Next(text, i);
    return out;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints)
        AppendUtf8(out, cp);
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = Next(text, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: its top ten bits, 0x3D, give D83D and its low ten, 0x200,
            // give DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        // Only a high surrogate followed by a low one is joined; a lone one goes on to AppendUtf8,
        // which replaces it.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

} // namespace Engine
