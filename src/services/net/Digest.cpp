/*
 * Computes SHA-256 with OpenSSL, as raw bytes or as hexadecimal text made from them.
 */
#include "services/net/Digest.h"

#include <openssl/sha.h>

namespace Tech::Fernwick {

std::string Digest::Sha256(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    // The length is passed explicitly, since a digest may contain zero bytes.
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

std::string Digest::Sha256Hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : Sha256(bytes)) {
        // High half first: byte 0x3f gives "3f".
        hex += Digits[c >> 4];
        hex += Digits[c & 15];
    }
    return hex;
}

} // namespace Tech::Fernwick
