/*
 * Decides whether an identity token may be accepted, and answers with the reason for refusal, so
 * an empty optional means success. Validate parses the key set, narrows it by the key id in the
 * token's header, turns each candidate key into PEM and hands it to Check, which verifies the
 * signature first and the claims after it. Nothing is kept between calls. JSON is parsed here with
 * exceptions off, and what Check throws is caught in Validate and becomes a refusal too.
 */
#include "services/auth/IdTokenValidator.h"

#include "services/auth/JsonMembers.h"

#include "engine/core/Base64.h"
#include "engine/core/Clock.h"

#include <jwt/jwt.hpp>
#include <nlohmann/json.hpp>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>

#include <algorithm>

namespace Tech::Fernwick {

std::optional<std::string> IdTokenValidator::RsaJwkToPem(const std::string& modulus,
                                                         const std::string& exponent) {
    auto n = Engine::DecodeBase64(modulus, Engine::Base64Form::Url);
    auto e = Engine::DecodeBase64(exponent, Engine::Base64Form::Url);
    // TextMember gives an empty text for a missing member, so a key without modulus or exponent
    // ends here.
    if (!n || !e || n->empty() || e->empty())
        return std::nullopt;
    // The bytes are read as one big-endian number: an exponent of 01 00 01 becomes 65537.
    BIGNUM* bn = BN_bin2bn(reinterpret_cast<const unsigned char*>(n->data()), int(n->size()), nullptr);
    BIGNUM* be = BN_bin2bn(reinterpret_cast<const unsigned char*>(e->data()), int(e->size()), nullptr);
    OSSL_PARAM_BLD* build = OSSL_PARAM_BLD_new();
    // The builder keeps only pointers to the two numbers, so they must live until
    // OSSL_PARAM_BLD_to_param has run; they are freed at the end.
    OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_N, bn);
    OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_E, be);
    OSSL_PARAM* params = OSSL_PARAM_BLD_to_param(build);
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    EVP_PKEY* key = nullptr;
    std::optional<std::string> pem;
    if (context && EVP_PKEY_fromdata_init(context) == 1 &&
        EVP_PKEY_fromdata(context, &key, EVP_PKEY_PUBLIC_KEY, params) == 1) {
        BIO* bio = BIO_new(BIO_s_mem());
        if (PEM_write_bio_PUBKEY(bio, key) == 1) {
            // The pointer leads into the BIO's own buffer, so the text is copied before BIO_free.
            char* data = nullptr;
            long length = BIO_get_mem_data(bio, &data);
            pem = std::string(data, size_t(length));
        }
        BIO_free(bio);
    }
    // One exit frees everything whether or not the key was made; key and context may still be null
    // here, which their free functions accept.
    EVP_PKEY_free(key);
    EVP_PKEY_CTX_free(context);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(build);
    BN_free(bn);
    BN_free(be);
    return pem;
}

// Reads the header before any signature is checked, so the id may choose a key but proves nothing
// about the token.
std::optional<std::string> IdTokenValidator::KeyId(const std::string& token) {
    size_t dot = token.find('.');
    if (dot == std::string::npos)
        return std::nullopt;
    auto header = Engine::DecodeBase64(token.substr(0, dot), Engine::Base64Form::Url);
    if (!header)
        return std::nullopt;
    // With exceptions off, broken JSON gives a discarded value, which is no object and so yields
    // no id.
    auto json = nlohmann::json::parse(*header, nullptr, false);
    if (!json.is_object() || !json.contains("kid") || !json["kid"].is_string())
        return std::nullopt;
    return json["kid"].get<std::string>();
}

std::optional<std::string> IdTokenValidator::Validate(const std::string& token, const std::string& jwksJson,
                                                      const std::string& issuer, const std::string& clientId,
                                                      const std::optional<std::string>& nonce) {
    auto keys = nlohmann::json::parse(jwksJson, nullptr, false);
    if (!keys.is_object() || !keys.contains("keys") || !keys["keys"].is_array())
        return "the identity server's key set is unreadable";
    auto kid = KeyId(token);
    // A token that names its key is checked with that key only; one that names none with each
    // signing key of the set in turn, since the server may sign with any of them.
    std::optional<std::string> refusal = "no key of the identity server matches the token";
    for (const auto& key : keys["keys"]) {
        // A key without a use member is tried; one that has it must say sig, so an encryption key
        // is passed over.
        if (!key.is_object() || TextMember(key, "kty") != "RSA" ||
            (key.contains("use") && TextMember(key, "use") != "sig"))
            continue;
        // A key that carries no id is skipped as well when the token names one.
        if (kid && TextMember(key, "kid") != *kid)
            continue;
        auto pem = RsaJwkToPem(TextMember(key, "n"), TextMember(key, "e"));
        if (!pem)
            continue;
        // Starts false for each key, and only a failed signature sets it and lets the loop go on.
        // With keys A and B and a token signed by B that names no key, Check reports a bad
        // signature for A, then the verdict for B is returned.
        bool badSignature = false;
        try {
            refusal = Check(token, *pem, issuer, clientId, nonce, badSignature);
        } catch (const std::exception& e) {
            refusal = std::string("the identity token is refused: ") + e.what();
        }
        if (!refusal || !badSignature)
            return refusal; // a claim that is wrong for one key is wrong for every key
    }
    return refusal;
}

std::optional<std::string> IdTokenValidator::ValidateAccessToken(const std::string& token,
                                                                 const std::string& jwksJson,
                                                                 const std::string& issuer,
                                                                 const std::string& clientId) {
    return Validate(token, jwksJson, issuer, clientId, std::nullopt);
}

std::optional<std::string> IdTokenValidator::Check(const std::string& token, const std::string& pem,
                                                   const std::string& issuer, const std::string& clientId,
                                                   const std::optional<std::string>& nonce,
                                                   bool& badSignature) {
    // The audience is compared here, not by the decoder, which reads only a single text and
    // refuses the list form that servers send for tokens meant for several parties.
    std::error_code error;
    // The list holds RS256 alone, so the token's header cannot choose another algorithm, such as
    // an HMAC keyed with the public PEM text.
    auto decoded = jwt::decode(token, jwt::params::algorithms({"RS256"}), error, jwt::params::secret(pem),
                               jwt::params::verify(true), jwt::params::issuer(issuer),
                               jwt::params::validate_iat(true), jwt::params::leeway(ClockSkewSeconds));
    if (error) {
        // Other errors, such as a wrong issuer or a passed expiry, leave the flag false and so end
        // the search through the keys.
        badSignature =
            error == jwt::VerificationErrc::InvalidSignature || error == jwt::AlgorithmErrc::VerificationErr;
        return "the identity token is refused: " + error.message();
    }
    const auto& payload = decoded.payload();
    if (!payload.has_claim("exp"))
        return "the identity token has no expiry";
    if (!payload.has_claim("iat"))
        return "the identity token has no issue time";
    const nlohmann::json& claims = payload.create_json_obj();
    if (!HoldsAudience(claims, clientId))
        return "the identity token was not issued for this application";
    // The claim is optional, but once present it must be a text equal to the client id.
    if (claims.contains("azp") &&
        (!claims["azp"].is_string() || claims["azp"].get<std::string>() != clientId))
        return "the identity token was handed to another application";
    const auto& issuedAt = claims["iat"];
    if (!issuedAt.is_number())
        return "the identity token's issue time is not a time";
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(Engine::Clock::UtcNow().time_since_epoch()).count();
    // With the clock at 1000 and a skew of 60, an issue time of 1060 passes and 1061 is refused.
    if (issuedAt.get<double>() > double(now + ClockSkewSeconds))
        return "the identity token was issued in the future";
    // Presence is tested before the value is read. A subject that is not a text makes the read
    // throw, which Validate turns into a refusal.
    if (!payload.has_claim("sub") || payload.get_claim_value<std::string>("sub").empty())
        return "the identity token has no subject";
    // A nonce that is given but empty is still compared; only an absent one skips the check.
    if (nonce) {
        if (!payload.has_claim("nonce") || payload.get_claim_value<std::string>("nonce") != *nonce)
            return "the identity token's nonce does not match the sign-in";
    }
    return std::nullopt;
}

bool IdTokenValidator::HoldsAudience(const nlohmann::json& claims, const std::string& clientId) {
    // An empty client id is refused at once, so it can never match an empty audience.
    if (clientId.empty() || !claims.contains("aud"))
        return false;
    const auto& audience = claims["aud"];
    if (audience.is_string())
        return audience.get<std::string>() == clientId;
    if (!audience.is_array())
        return false;
    // One matching entry is enough: the list a, b holds client b. Entries that are not texts are
    // passed over.
    return std::any_of(audience.begin(), audience.end(), [&](const nlohmann::json& one) {
        return one.is_string() && one.get<std::string>() == clientId;
    });
}

} // namespace Tech::Fernwick
