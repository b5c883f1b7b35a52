#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Reads little-endian fields and length-prefixed texts from bytes in memory. Running out of
/// bytes fails with a message that names the record, the field and the offset, so a cut-off
/// file is easy to recognise.
class BinaryReader {
public:
    /// `subject` opens every message ("The build manifest").
    BinaryReader(std::span<const uint8_t> bytes, std::string subject);
    BinaryReader(std::string_view bytes, std::string subject);

    int32_t Int32(std::string_view field);
    int64_t Int64(std::string_view field);
    bool Bool(std::string_view field);
    /// The byte count in 7-bit groups, lowest first, at most five bytes; then the bytes as they
    /// stand.
    std::string Text(std::string_view field);

    size_t Offset() const noexcept { return _offset; }
    size_t Remaining() const noexcept { return _bytes.size() - _offset; }

private:
    const uint8_t* Take(size_t count, std::string_view field);
    std::span<const uint8_t> _bytes;
    std::string _subject;
    size_t _offset = 0;
};

/// The writer of what BinaryReader reads.
class BinaryWriter {
public:
    void Int32(int32_t value);
    void Int64(int64_t value);
    void Bool(bool value);
    void Text(std::string_view value);
    const std::vector<uint8_t>& Bytes() const noexcept { return _bytes; }
    std::vector<uint8_t> Take() { return std::move(_bytes); }

private:
    std::vector<uint8_t> _bytes;
};

} // namespace Engine
