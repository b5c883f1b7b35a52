#include "services/ManifestRecord.h"

#include "engine/core/Base64.h"
#include "engine/core/Errors.h"

namespace Client::Detail {

const uint8_t* RecordReader::Take(size_t count, std::string_view field) {
    if (_bytes.size() - _offset < count)
        throw Engine::Error("The build manifest is cut off: " + std::string(field) + " needs " +
                            std::to_string(count) + " bytes at offset " + std::to_string(_offset) + " of " +
                            std::to_string(_bytes.size()));
    const uint8_t* at = _bytes.data() + _offset;
    _offset += count;
    return at;
}

int32_t RecordReader::Int32(std::string_view field) {
    const uint8_t* b = Take(4, field);
    uint32_t value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return static_cast<int32_t>(value);
}

int64_t RecordReader::Int64(std::string_view field) {
    const uint8_t* b = Take(8, field);
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | b[i];
    return static_cast<int64_t>(value);
}

bool RecordReader::Bool(std::string_view field) { return *Take(1, field) != 0; }

std::string RecordReader::Text(std::string_view field) {
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28)
            throw Engine::Error("The build manifest has a bad text length in " + std::string(field));
        uint8_t b = *Take(1, field);
        length |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80))
            break;
    }
    const uint8_t* at = Take(length, field);
    return std::string(reinterpret_cast<const char*>(at), length);
}

void RecordWriter::Int32(int32_t value) {
    auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        _bytes.push_back(uint8_t(u >> (8 * i)));
}

void RecordWriter::Int64(int64_t value) {
    auto u = static_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        _bytes.push_back(uint8_t(u >> (8 * i)));
}

void RecordWriter::Bool(bool value) { _bytes.push_back(value ? 1 : 0); }

void RecordWriter::Text(std::string_view value) {
    uint64_t length = value.size();
    do {
        uint8_t b = length & 0x7f;
        length >>= 7;
        _bytes.push_back(length ? b | 0x80 : b);
    } while (length);
    _bytes.insert(_bytes.end(), value.begin(), value.end());
}

std::string EncodeBase64(std::span<const uint8_t> bytes) {
    return Engine::EncodeBase64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        throw Engine::InvalidArgumentError("Base64 text has a length that is not a multiple of 4");
    auto bytes = Engine::DecodeBase64(text);
    if (!bytes)
        throw Engine::InvalidArgumentError("Base64 text holds an invalid character");
    return {bytes->begin(), bytes->end()};
}

} // namespace Client::Detail
