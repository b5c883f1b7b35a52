#pragma once

#include <string>
#include <string_view>

namespace Tech::Fernwick {

/// The SHA-256 digest of some bytes: its 32 bytes, or as 64 lower-case hexadecimal digits.
class Digest {
public:
    static std::string Sha256(std::string_view bytes);
    static std::string Sha256Hex(std::string_view bytes);
};

} // namespace Tech::Fernwick
