/*
 * Converts between bytes and Base64 text in either alphabet. Both directions push their input into
 * the low end of a bit buffer and take finished groups off its top: six bits per character when
 * encoding, eight per byte when decoding. The reverse tables are built at compile time from the
 * same alphabets, so the two directions cannot disagree.
 */
#include "engine/core/Base64.h"

#include <array>
#include <cstdint>

namespace Engine {
namespace {

constexpr std::string_view StandardAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view UrlAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::string_view AlphabetOf(Base64Form form) {
    return form == Base64Form::Url ? UrlAlphabet : StandardAlphabet;
}

/// The value of each character of the alphabet, -1 for every other.
constexpr std::array<int8_t, 256> IndexOf(std::string_view alphabet) {
    std::array<int8_t, 256> index{};
    index.fill(-1);
    for (size_t i = 0; i < alphabet.size(); ++i)
        index[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
    return index;
}

constexpr auto StandardIndex = IndexOf(StandardAlphabet);
constexpr auto UrlIndex = IndexOf(UrlAlphabet);

} // namespace

std::string EncodeBase64(std::string_view bytes, Base64Form form) {
    auto alphabet = AlphabetOf(form);
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    // Old bits may run off the top of the buffer: at most 4 are still waiting when the next 8
    // arrive.
    uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        buffer = buffer << 8 | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text += alphabet[(buffer >> bits) & 63];
        }
    }
    // The last 2 or 4 bits are filled up with zeros: "M" (77) gives 19 and 16, so "TQ", then
    // "TQ==" in the standard form.
    if (bits > 0)
        text += alphabet[(buffer << (6 - bits)) & 63];
    if (form == Base64Form::Standard)
        while (text.size() % 4 != 0)
            text += '=';
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text, Base64Form form) {
    if (form == Base64Form::Standard) {
        if (text.size() % 4 != 0)
            return std::nullopt;
        // A third "=" stays in the text and is refused by the table below.
        for (int i = 0; i < 2 && !text.empty() && text.back() == '='; ++i)
            text.remove_suffix(1);
    } else {
        while (!text.empty() && text.back() == '=')
            text.remove_suffix(1);
    }
    const auto& index = form == Base64Form::Url ? UrlIndex : StandardIndex;
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        int value = index[static_cast<uint8_t>(c)];
        if (value < 0)
            return std::nullopt;
        buffer = buffer << 6 | uint32_t(value);
        bits += 6;
        // "TQ" puts 12 bits in the buffer; the top 8 are 77, "M", and the 4 filler bits are never
        // written.
        if (bits >= 8) {
            bits -= 8;
            bytes += char((buffer >> bits) & 0xff);
        }
    }
    return bytes;
}

} // namespace Engine
