#pragma once

#include <optional>
#include <string>

namespace Tech::Fernwick {

/// Checks an identity token as it arrives from the identity server: an RS256 signature by a
/// key of the server's key set, the discovered issuer, this client as audience, the nonce of
/// the sign-in, a subject, an issue time and an expiry in the future.
class IdTokenValidator {
public:
    /// Why the token is refused; none when it is good. `nonce` absent skips that check (a
    /// refresh carries no nonce).
    static std::optional<std::string> Validate(const std::string& token, const std::string& jwksJson,
                                               const std::string& issuer, const std::string& clientId,
                                               const std::optional<std::string>& nonce);
    /// Checks a token handed to the application from outside (a link's sign-in): an RS256
    /// signature by a key of the server's key set, the discovered issuer, a subject and an
    /// expiry in the future. Its audience is the service's, so it is not compared with a client.
    static std::optional<std::string>
    ValidateAccessToken(const std::string& token, const std::string& jwksJson, const std::string& issuer);
    /// The key id the token names, to fetch a newer key set when it is unknown.
    static std::optional<std::string> KeyId(const std::string& token);
    /// A JWK's RSA public key (modulus and exponent) as PEM; none for other keys.
    static std::optional<std::string> RsaJwkToPem(const std::string& modulus, const std::string& exponent);

private:
    static std::optional<std::string> Check(const std::string& token, const std::string& pem,
                                            const std::string& issuer, const std::string& clientId,
                                            const std::optional<std::string>& nonce);
};

} // namespace Tech::Fernwick
