#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Client::Detail {

/// Reads the little-endian fields of a manifest record; running out of bytes fails with a
/// message naming the field and the offset, so a cut-off record is easy to recognise.
class RecordReader {
public:
    explicit RecordReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    int32_t Int32(std::string_view field);
    int64_t Int64(std::string_view field);
    bool Bool(std::string_view field);
    std::string Text(std::string_view field);

private:
    const uint8_t* Take(size_t count, std::string_view field);
    std::span<const uint8_t> _bytes;
    size_t _offset = 0;
};

class RecordWriter {
public:
    void Int32(int32_t value);
    void Int64(int64_t value);
    void Bool(bool value);
    void Text(std::string_view value);
    std::vector<uint8_t> Take() { return std::move(_bytes); }

private:
    std::vector<uint8_t> _bytes;
};

std::string EncodeBase64(std::span<const uint8_t> bytes);
/// Standard alphabet with padding; anything else fails with InvalidArgumentError.
std::vector<uint8_t> DecodeBase64(std::string_view text);

} // namespace Client::Detail
