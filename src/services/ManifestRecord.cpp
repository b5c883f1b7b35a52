#include "services/ManifestRecord.h"

#include "engine/core/Base64.h"
#include "engine/core/Errors.h"

namespace Client::Detail {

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
