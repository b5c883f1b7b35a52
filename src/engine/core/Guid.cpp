/*
 * Makes, reads and writes 16-byte identifiers. New and NameBased build the bytes from random bits
 * or from a hash, while Parse and ToString convert between bytes and text in the same order, so
 * what ToString writes Parse reads back unchanged.
 */
#include "engine/core/Guid.h"

#include "engine/core/Hex.h"

#include <cstring>
#include <random>
#include <uuid/uuid.h>

namespace Engine {

Guid Guid::New() {
    // Every document and record made gets one, so the bits come from a generator seeded once per
    // thread from the device's entropy rather than from a system call each time.
    thread_local std::mt19937_64 generator([] {
        std::random_device device;
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    }());
    std::array<uint8_t, 16> bytes;
    uint64_t high = generator(), low = generator();
    std::memcpy(bytes.data(), &high, 8);
    std::memcpy(bytes.data() + 8, &low, 8);
    // The version and variant marks overwrite six random bits: the high half of byte 6 becomes 4
    // and the top two bits of byte 8 become binary 10, so 0xFF turns into 0x4F and 0xBF.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

Guid Guid::NameBased(const Guid& nameSpace, std::string_view name) {
    uuid_t ns, raw;
    std::memcpy(ns, nameSpace._bytes.data(), 16);
    uuid_generate_sha1(raw, ns, name.data(), name.size());
    std::array<uint8_t, 16> bytes;
    std::memcpy(bytes.data(), raw, 16);
    return Guid(bytes);
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    const bool hyphenated = text.size() == 36;
    if (!hyphenated && text.size() != 32)
        return std::nullopt;
    std::array<uint8_t, 16> bytes;
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        if (hyphenated && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (text[i++] != '-')
                return std::nullopt;
            continue;
        }
        // The groups hold 8, 4, 4, 4 and 12 digits, and the plain form 32. All are even, so a pair
        // does not span a hyphen and text[i + 1] stays inside the text.
        int hi = HexDigitValue(text[i]), lo = HexDigitValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes[n++] = static_cast<uint8_t>(hi << 4 | lo);
        i += 2;
    }
    return Guid(bytes);
}

std::string Guid::ToString() const {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += Digits[_bytes[i] >> 4];
        text += Digits[_bytes[i] & 15];
    }
    return text;
}

} // namespace Engine
