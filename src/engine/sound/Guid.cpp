/*
 * Converts identifiers between text and their four fields, such that the lower-case, brace-free
 * text from ToString parses back to the same value.
 */
#include "engine/sound/Guid.h"

#include <fmt/format.h>

namespace Engine::Sound {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

// Braces count only as a pair around the full text; all else that is not 36 characters long is
// refused.
std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    if (text.size() != 36)
        return std::nullopt;
    uint8_t bytes[16];
    int n = 0;
    for (size_t i = 0; i < 36;) {
        // The groups between the dashes have even lengths, so reading two digits at a time never
        // runs into a dash or past the end.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes[n++] = uint8_t(hi * 16 + lo);
        i += 2;
    }
    Guid g;
    // The text has the highest byte first: 00000102 gives 258.
    g.Data1 = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    g.Data2 = uint16_t(bytes[4] << 8 | bytes[5]);
    g.Data3 = uint16_t(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i)
        g.Data4[i] = bytes[8 + i];
    return g;
}

std::string Guid::ToString() const {
    return fmt::format("{:08x}-{:04x}-{:04x}-{:02x}{:02x}-{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}", Data1, Data2,
                       Data3, Data4[0], Data4[1], Data4[2], Data4[3], Data4[4], Data4[5], Data4[6], Data4[7]);
}

} // namespace Engine::Sound
