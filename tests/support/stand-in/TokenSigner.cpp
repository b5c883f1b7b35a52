/*
 * Makes JSON Web Tokens signed with an RSA key created for each signer, and publishes the public
 * half of that key as a JSON Web Key Set. Sign and KeySet put the same key id in their output,
 * which lets a verifier find the key for a token. Both rely on the URL form of Base64, which JWT
 * requires.
 */
#include "support/stand-in/TokenSigner.h"

#include "engine/core/Base64.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <stdexcept>
#include <vector>

namespace Wrenfold::Testing {
namespace {

std::string Base64Url(const unsigned char* data, size_t size) {
    return Engine::EncodeBase64(std::string_view(reinterpret_cast<const char*>(data), size),
                                Engine::Base64Form::Url);
}

std::string Base64Url(const std::string& text) { return Engine::EncodeBase64(text, Engine::Base64Form::Url); }

// Gives a key parameter as its big-endian bytes without leading zeros, the form a JWK uses. The
// exponent 65537 is the bytes 1, 0, 1 and becomes "AQAB".
std::string BigNumber(EVP_PKEY* key, const char* name) {
    BIGNUM* number = nullptr;
    EVP_PKEY_get_bn_param(key, name, &number);
    std::vector<unsigned char> bytes(size_t(BN_num_bytes(number)));
    BN_bn2bin(number, bytes.data());
    BN_free(number);
    return Base64Url(bytes.data(), bytes.size());
}

} // namespace

TokenSigner::TokenSigner(std::string keyId) : _key(EVP_RSA_gen(2048)), _keyId(std::move(keyId)) {
    if (!_key)
        throw std::runtime_error("no RSA key");
}

TokenSigner::~TokenSigner() { EVP_PKEY_free(static_cast<EVP_PKEY*>(_key)); }

std::string TokenSigner::Sign(const nlohmann::json& claims, const std::string& alg) const {
    nlohmann::json header = {{"alg", alg}, {"typ", "JWT"}};
    if (!_keyId.empty())
        header["kid"] = _keyId;
    // The signature is made over exactly this encoded text, so it must go into the token
    // unchanged.
    std::string input = Base64Url(header.dump()) + "." + Base64Url(claims.dump());
    // Any other algorithm name gives a token with an empty signature; the closing dot keeps its
    // three parts.
    if (alg != "RS256")
        return input + ".";
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    size_t length = 0;
    EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, static_cast<EVP_PKEY*>(_key));
    // With no buffer this call only reports the space needed, 256 bytes for a 2048-bit key. The
    // second call signs and sets the length actually used.
    EVP_DigestSign(context, nullptr, &length, reinterpret_cast<const unsigned char*>(input.data()),
                   input.size());
    std::vector<unsigned char> signature(length);
    EVP_DigestSign(context, signature.data(), &length, reinterpret_cast<const unsigned char*>(input.data()),
                   input.size());
    EVP_MD_CTX_free(context);
    return input + "." + Base64Url(signature.data(), length);
}

std::string TokenSigner::KeySet() const {
    auto* key = static_cast<EVP_PKEY*>(_key);
    nlohmann::json jwk = {{"kty", "RSA"},
                          {"use", "sig"},
                          {"alg", "RS256"},
                          {"n", BigNumber(key, OSSL_PKEY_PARAM_RSA_N)},
                          {"e", BigNumber(key, OSSL_PKEY_PARAM_RSA_E)}};
    // Left out when empty, just as Sign leaves it out of the header.
    if (!_keyId.empty())
        jwk["kid"] = _keyId;
    return nlohmann::json{{"keys", {jwk}}}.dump();
}

} // namespace Wrenfold::Testing
