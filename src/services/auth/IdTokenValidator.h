#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace Tech::Fernwick {

/// Checks an identity token as it arrives from the identity server: an RS256 signature by a
/// key of the server's key set (each signing key in turn when the token names none), the
/// discovered issuer, this client among the audience and as the authorised party when one is
/// named, the nonce of the sign-in, a subject, an issue time not ahead of the clock by more
/// than the allowed skew, and an expiry in the future.
class IdTokenValidator {
public:
    /// Why the token is refused; none when it is good. `nonce` absent skips that check (a
    /// refresh carries no nonce).
    static std::optional<std::string> Validate(const std::string& token, const std::string& jwksJson,
                                               const std::string& issuer, const std::string& clientId,
                                               const std::optional<std::string>& nonce);
    /// Checks a token handed to the application from outside (a link's sign-in) as an identity
    /// token without a nonce: it must have been issued for this client.
    static std::optional<std::string> ValidateAccessToken(const std::string& token,
                                                          const std::string& jwksJson,
                                                          const std::string& issuer,
                                                          const std::string& clientId);
    /// The key id the token names, to fetch a newer key set when it is unknown.
    static std::optional<std::string> KeyId(const std::string& token);
    /// A JWK's RSA public key (modulus and exponent) as PEM; none for other keys.
    static std::optional<std::string> RsaJwkToPem(const std::string& modulus, const std::string& exponent);

    /// How far the identity server's clock may be ahead of or behind this device's.
    static constexpr int ClockSkewSeconds = 60;

private:
    /// `badSignature` tells a token this key did not sign from one whose claims are wrong.
    static std::optional<std::string> Check(const std::string& token, const std::string& pem,
                                            const std::string& issuer, const std::string& clientId,
                                            const std::optional<std::string>& nonce, bool& badSignature);
    /// `aud` is the client itself, or a list that holds it.
    static bool HoldsAudience(const nlohmann::json& claims, const std::string& clientId);
};

} // namespace Tech::Fernwick
