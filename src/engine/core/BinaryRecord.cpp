/*
 * Reads and writes records as plain bytes, with a fixed byte order that does not depend on the
 * machine. Each read goes through Take, which checks the remaining length and moves the offset on.
 * Fields carry no tags, so they must be read in the order they were written. The reader only views
 * its bytes, so they must outlive it.
 */
#include "engine/core/BinaryRecord.h"

#include "engine/core/Errors.h"

namespace Engine {

BinaryReader::BinaryReader(std::span<const uint8_t> bytes, std::string subject)
    : _bytes(bytes), _subject(std::move(subject)) {}

BinaryReader::BinaryReader(std::string_view bytes, std::string subject)
    : _bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), _subject(std::move(subject)) {}

const uint8_t* BinaryReader::Take(size_t count, std::string_view field) {
    // Subtracting keeps a huge count from wrapping the sum; the offset never passes the size, so
    // the difference cannot wrap either.
    if (_bytes.size() - _offset < count)
        throw Error(_subject + " is cut off: " + std::string(field) + " needs " + std::to_string(count) +
                    " bytes at offset " + std::to_string(_offset) + " of " + std::to_string(_bytes.size()));
    const uint8_t* at = _bytes.data() + _offset;
    _offset += count;
    return at;
}

int32_t BinaryReader::Int32(std::string_view field) {
    const uint8_t* b = Take(4, field);
    // Widened before shifting, since a high byte shifted by 24 would not fit a signed int.
    uint32_t value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return static_cast<int32_t>(value);
}

int64_t BinaryReader::Int64(std::string_view field) {
    const uint8_t* b = Take(8, field);
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | b[i];
    return static_cast<int64_t>(value);
}

bool BinaryReader::Bool(std::string_view field) { return *Take(1, field) != 0; }

std::string BinaryReader::Text(std::string_view field) {
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        // A sixth length byte is refused, which also keeps the shift in range.
        if (shift > 28)
            throw Error(_subject + " has a bad text length in " + std::string(field));
        uint8_t b = *Take(1, field);
        length |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80))
            break;
    }
    // The length is checked against the remaining bytes before a string of that size is made.
    const uint8_t* at = Take(length, field);
    return std::string(reinterpret_cast<const char*>(at), length);
}

void BinaryWriter::Int32(int32_t value) {
    auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        _bytes.push_back(uint8_t(u >> (8 * i)));
}

void BinaryWriter::Int64(int64_t value) {
    auto u = static_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        _bytes.push_back(uint8_t(u >> (8 * i)));
}

void BinaryWriter::Bool(bool value) { _bytes.push_back(value ? 1 : 0); }

void BinaryWriter::Text(std::string_view value) {
    uint64_t length = value.size();
    // Runs at least once, so an empty text still writes a zero length. A length of 300 becomes
    // 0xAC 0x02: the low seven bits (44) with the "more follows" bit, then 2.
    do {
        uint8_t b = length & 0x7f;
        length >>= 7;
        _bytes.push_back(length ? b | 0x80 : b);
    } while (length);
    _bytes.insert(_bytes.end(), value.begin(), value.end());
}

} // namespace Engine
