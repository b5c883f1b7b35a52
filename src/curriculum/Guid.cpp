/*
 * Makes, parses and prints 16-byte GUIDs, leaving text conversion and SHA-1 naming to libuuid;
 * upper-case input is accepted but printed back in lower case.
 */
#include "curriculum/Guid.h"

#include "curriculum/Errors.h"

#include <cstring>
#include <random>
#include <uuid/uuid.h>

namespace Orvane::Curriculum::Data {

Guid Guid::New() {
    // Every document made gets one, so the bits come from a generator seeded once per thread
    // from the device's entropy rather than from a system call each time.
    thread_local std::mt19937_64 generator([] {
        std::random_device device;
        // Each draw gives 32 bits; the cast keeps the first from being shifted out.
        return (static_cast<uint64_t>(device()) << 32) ^ device();
    }());
    std::array<uint8_t, 16> bytes;
    uint64_t high = generator(), low = generator();
    std::memcpy(bytes.data(), &high, 8);
    std::memcpy(bytes.data() + 8, &low, 8);
    // Marks the GUID as version 4: the high half of the byte becomes 4, so 0xAB turns into 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    // Sets the top two bits to 10, the RFC variant: 0xFF turns into 0xBF.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

bool Guid::TryParse(std::string_view text, Guid& out) {
    if (text.size() != 36)
        return false;
    // uuid_parse needs a terminated string, which a string_view does not promise, hence the 37th
    // byte.
    char buffer[37];
    std::memcpy(buffer, text.data(), 36);
    buffer[36] = 0;
    uuid_t raw;
    if (uuid_parse(buffer, raw) != 0)
        return false;
    // Reached only on success, so a failed parse leaves the caller's value untouched.
    std::memcpy(out._bytes.data(), raw, 16);
    return true;
}

Guid Guid::Parse(std::string_view text) {
    Guid result;
    if (!TryParse(text, result))
        throw FormatError(
            "Guid should contain 32 digits with 4 dashes (xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx): " +
            std::string(text));
    return result;
}

Guid Guid::NameBased(const Guid& nameSpace, std::string_view name) {
    uuid_t ns, raw;
    std::memcpy(ns, nameSpace._bytes.data(), 16);
    uuid_generate_sha1(raw, ns, name.data(), name.size());
    std::array<uint8_t, 16> bytes;
    std::memcpy(bytes.data(), raw, 16);
    return Guid(bytes);
}

std::string Guid::ToString() const {
    uuid_t raw;
    std::memcpy(raw, _bytes.data(), 16);
    char buffer[37];
    uuid_unparse_lower(raw, buffer);
    // The length leaves out the terminator that uuid_unparse_lower writes.
    return std::string(buffer, 36);
}

bool Guid::IsEmpty() const noexcept {
    for (uint8_t b : _bytes)
        if (b != 0)
            return false;
    return true;
}

} // namespace Orvane::Curriculum::Data
