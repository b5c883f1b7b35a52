#include "services/ManifestRecord.h"

#include "engine/core/Errors.h"

#include <array>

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

namespace {
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string EncodeBase64(std::span<const uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            n |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            n |= bytes[i + 2];
        text += Alphabet[n >> 18 & 63];
        text += Alphabet[n >> 12 & 63];
        text += i + 1 < bytes.size() ? Alphabet[n >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? Alphabet[n & 63] : '=';
    }
    return text;
}

std::vector<uint8_t> DecodeBase64(std::string_view text) {
    std::array<int, 256> index;
    index.fill(-1);
    for (int i = 0; i < 64; ++i)
        index[static_cast<uint8_t>(Alphabet[i])] = i;
    if (text.size() % 4 != 0)
        throw Engine::InvalidArgumentError("Base64 text has a length that is not a multiple of 4");
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t n = 0;
        int padding = 0;
        for (size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                ++padding;
                n <<= 6;
                continue;
            }
            int value = index[static_cast<uint8_t>(c)];
            if (value < 0 || padding)
                throw Engine::InvalidArgumentError("Base64 text holds an invalid character");
            n = n << 6 | uint32_t(value);
        }
        bytes.push_back(uint8_t(n >> 16));
        if (padding < 2)
            bytes.push_back(uint8_t(n >> 8));
        if (padding < 1)
            bytes.push_back(uint8_t(n));
    }
    return bytes;
}

} // namespace Client::Detail
