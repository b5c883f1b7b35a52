#pragma once

#include <string_view>

namespace Engine {

/// Whether the bytes are well-formed UTF-8: no stray continuation byte, no overlong form, no
/// surrogate and nothing above U+10FFFF. Text from outside is checked with it before it is
/// kept where a later writer expects UTF-8.
constexpr bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i++]);
        if (byte < 0x80)
            continue;
        int extra = byte >= 0xF0 && byte < 0xF5   ? 3
                    : byte >= 0xE0 && byte < 0xF0 ? 2
                    : byte >= 0xC2 && byte < 0xE0 ? 1
                                                  : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) > text.size())
            return false;
        char32_t value = byte & (0x3F >> extra);
        for (int n = 0; n < extra; ++n) {
            auto next = static_cast<unsigned char>(text[i++]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3F);
        }
        constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
        if (value < Smallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
    }
    return true;
}

} // namespace Engine
