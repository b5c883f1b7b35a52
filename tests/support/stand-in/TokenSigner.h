#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Wrenfold::Testing {

/// An RSA key that signs JWTs as an identity server would, and its public key set. An empty
/// key id is left out of both, as servers with a single key often do.
class TokenSigner {
public:
    explicit TokenSigner(std::string keyId = "test-key");
    ~TokenSigner();
    TokenSigner(const TokenSigner&) = delete;

    /// RS256 over the header and claims; `alg` other than "RS256" writes that header unsigned.
    std::string Sign(const nlohmann::json& claims, const std::string& alg = "RS256") const;
    /// {"keys":[...]} with this key's modulus and exponent.
    std::string KeySet() const;

private:
    void* _key;
    std::string _keyId;
};

} // namespace Wrenfold::Testing
