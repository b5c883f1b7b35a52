/*
 * Converts text between UTF-8 bytes and UTF-32 code points. Decoding walks the bytes once and puts
 * out one code point for each sequence, or U+FFFD where a sequence is broken. Encoding goes
 * through AppendUtf8 one code point at a time.
 */
#include "engine/text/Utf8.h"

namespace Engine::Text {

std::u32string DecodeUtf8(std::string_view text, std::vector<int>* sourceIndex) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        auto byte = static_cast<unsigned char>(text[i++]);
        char32_t code = 0xFFFD;
        // The value is the number of continuation bytes to expect. -1 covers 0x80 to 0xC1: stray
        // continuation bytes and leads that could only start overlong forms. 0xF5 and above get 2
        // here and are turned away by the test below.
        int extra = byte < 0x80                   ? 0
                    : byte >= 0xF0 && byte < 0xF5 ? 3
                    : byte >= 0xE0                ? 2
                    : byte >= 0xC2                ? 1
                                                  : -1;
        if (extra == 0) {
            code = byte;
        } else if (extra > 0 && byte < 0xF5) {
            // Keeps the payload bits of the lead byte. For E2 82 AC, 0xE2 & 0x0F is 2, and the two
            // continuation bytes make it 0x20AC.
            char32_t value = byte & (0x3F >> extra);
            int n = 0;
            // Stops at the first byte that does not continue the sequence and leaves it for the
            // next turn, so E2 82 41 gives U+FFFD and then "A".
            while (n < extra && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
                value = (value << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
                ++i;
                ++n;
            }
            static constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
            if (n == extra && value >= Smallest[extra] && value <= 0x10FFFF &&
                (value < 0xD800 || value > 0xDFFF))
                code = value;
        }
        out.push_back(code);
        if (sourceIndex)
            sourceIndex->push_back(static_cast<int>(start));
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    // A lower bound: code points from 0x80 up take two to four bytes.
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

} // namespace Engine::Text
