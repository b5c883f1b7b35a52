#pragma once

#include "engine/core/BinaryRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Client::Detail {

/// Reads the little-endian fields of a manifest record; a cut-off record fails with a message
/// naming the field and the offset.
class RecordReader : public Engine::BinaryReader {
public:
    explicit RecordReader(std::span<const uint8_t> bytes) : BinaryReader(bytes, "The build manifest") {}
};

using RecordWriter = Engine::BinaryWriter;

std::string EncodeBase64(std::span<const uint8_t> bytes);
/// Standard alphabet with padding; anything else fails with InvalidArgumentError.
std::vector<uint8_t> DecodeBase64(std::string_view text);

} // namespace Client::Detail
