/*
 * Tokens made by a test signer go through the two static checks of IdTokenValidator, which answer
 * with an empty optional for an accepted token and with a refusal text otherwise. Most tests start
 * from one set of good claims and alter a copy, so a refusal can be traced to the change. Keys
 * reach the validator as JSON text taken from a signer's key set, and a signer whose keys are left
 * out of that text plays a foreign issuer. The last two tests turn to the key set itself, with
 * nameless keys and with malformed members.
 */
#include "services/auth/IdTokenValidator.h"
#include "support/stand-in/TokenSigner.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

using nlohmann::json;
using Tech::Fernwick::IdTokenValidator;
using Wrenfold::Testing::TokenSigner;

namespace {

int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(Engine::Clock::UtcNow().time_since_epoch())
        .count();
}

// Built anew on each call, so the times are current and a test can alter its copy without touching
// another's.
json GoodClaims() {
    return {{"iss", "https://id.test/auth"},
            {"aud", "WRFD_WORLD"},
            {"sub", "pupil-1"},
            {"nonce", "n-1"},
            {"iat", Now()},
            {"exp", Now() + 3600}};
}

} // namespace

TEST(IdToken, RefusesEveryFlawAndAcceptsAGoodToken) {
    TokenSigner server;
    TokenSigner impostor; // the same key id, another key
    const std::string keys = server.KeySet();

    // The table below only asks for refusals, so a validator that refused everything would pass
    // it. This acceptance rules that out.
    EXPECT_EQ(IdTokenValidator::Validate(server.Sign(GoodClaims()), keys, "https://id.test/auth",
                                         "WRFD_WORLD", "n-1"),
              std::nullopt);

    struct Case {
        const char* Name;
        std::string Token;
    };
    // A null value removes the claim instead of storing a null: with("sub", nullptr) gives a token
    // without a subject, while with("sub", "") keeps the claim with an empty text.
    auto with = [](const char* name, json value) {
        json claims = GoodClaims();
        if (value.is_null())
            claims.erase(name);
        else
            claims[name] = value;
        return claims;
    };
    // A row made through the helper differs from the good token in one claim and carries the
    // server's own signature, so the signature cannot be what refuses it. The impostor's row turns
    // this round: good claims, foreign key.
    Case cases[] = {
        {"wrong issuer", server.Sign(with("iss", "https://elsewhere.test/auth"))},
        {"wrong audience", server.Sign(with("aud", "SOMEONE_ELSE"))},
        {"wrong nonce", server.Sign(with("nonce", "n-2"))},
        {"no nonce", server.Sign(with("nonce", nullptr))},
        {"wrong signature", impostor.Sign(GoodClaims())},
        {"no subject", server.Sign(with("sub", nullptr))},
        {"empty subject", server.Sign(with("sub", ""))},
        {"no issue time", server.Sign(with("iat", nullptr))},
        {"expired", server.Sign(with("exp", Now() - 600))},
        {"audience list without us", server.Sign(with("aud", json::array({"A", "B"})))},
        {"audience of another type", server.Sign(with("aud", 7))},
        {"no audience", server.Sign(with("aud", nullptr))},
        {"handed to another party", server.Sign(with("azp", "SOMEONE_ELSE"))},
        {"issued tomorrow", server.Sign(with("iat", Now() + 86400))},
        {"issue time as text", server.Sign(with("iat", std::to_string(Now())))},
        {"unsigned", server.Sign(GoodClaims(), "none")},
        {"not a token", "garbage"},
    };
    for (const auto& c : cases) {
        auto refusal = IdTokenValidator::Validate(c.Token, keys, "https://id.test/auth", "WRFD_WORLD", "n-1");
        EXPECT_TRUE(refusal.has_value()) << c.Name;
    }
}

TEST(IdToken, AcceptsAnAudienceListThatHoldsUsAndAClockSlightlyAhead) {
    TokenSigner server;
    const std::string keys = server.KeySet();
    json claims = GoodClaims();
    claims["aud"] = json::array({"WRFD_ACCOUNTS_API", "WRFD_WORLD"});
    claims["azp"] = "WRFD_WORLD";
    // Half the allowance keeps the issue time in the future yet inside the limit, whatever value
    // the constant has.
    claims["iat"] = Now() + IdTokenValidator::ClockSkewSeconds / 2;
    EXPECT_EQ(
        IdTokenValidator::Validate(server.Sign(claims), keys, "https://id.test/auth", "WRFD_WORLD", "n-1"),
        std::nullopt);
    // The access token check takes no nonce; issuer, audience and keys are the same as above.
    EXPECT_EQ(IdTokenValidator::ValidateAccessToken(server.Sign(claims), keys, "https://id.test/auth",
                                                    "WRFD_WORLD"),
              std::nullopt);
    // The audience list holds WRFD_ACCOUNTS_API and WRFD_WORLD, so asking for WRFD_CLASSROOM must
    // be refused although signature and issuer still match.
    EXPECT_TRUE(IdTokenValidator::ValidateAccessToken(server.Sign(claims), keys, "https://id.test/auth",
                                                      "WRFD_CLASSROOM"))
        << "a token for another client of the same server";
}

TEST(IdToken, ATokenThatNamesNoKeyIsCheckedWithEachKeyOfTheSet) {
    TokenSigner first("");
    TokenSigner second("");
    TokenSigner stranger("");
    // Joins both signers' keys in one set, the first signer's in front. The order matters to the
    // checks below, which sign with the second key.
    json set = json::parse(first.KeySet());
    set["keys"].push_back(json::parse(second.KeySet())["keys"][0]);
    const std::string keys = set.dump();
    EXPECT_EQ(IdTokenValidator::Validate(second.Sign(GoodClaims()), keys, "https://id.test/auth",
                                         "WRFD_WORLD", "n-1"),
              std::nullopt)
        << "signed by the second key";
    EXPECT_EQ(IdTokenValidator::Validate(first.Sign(GoodClaims()), keys, "https://id.test/auth", "WRFD_WORLD",
                                         "n-1"),
              std::nullopt);
    // The stranger's key is not in the set, so trying each key must still end in a refusal.
    EXPECT_TRUE(IdTokenValidator::Validate(stranger.Sign(GoodClaims()), keys, "https://id.test/auth",
                                           "WRFD_WORLD", "n-1"));
    // Signed with the second key, this token fails the first key on its signature and the second
    // on its audience. The text returned has to come from the key that fitted.
    json wrong = GoodClaims();
    wrong["aud"] = "SOMEONE_ELSE";
    auto refusal =
        IdTokenValidator::Validate(second.Sign(wrong), keys, "https://id.test/auth", "WRFD_WORLD", "n-1");
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("not issued for this application"), std::string::npos)
        << "the refusal names the claim, not the first key's signature: " << *refusal;
}

TEST(IdToken, AKeySetWithTheWrongTypesIsRefusedNotThrown) {
    TokenSigner server;
    const json good = json::parse(server.KeySet());
    const std::string token = server.Sign(GoodClaims());
    // A number where a text belongs, in each member read; and sets that are no list of keys.
    std::vector<std::pair<std::string, std::string>> odd;
    // Each round copies the good set and turns one member into a number, so the other members
    // cannot be the cause. The JSON library throws when a number is read as a string, which must
    // not get out of the validator.
    for (const char* member : {"kty", "kid", "use", "n", "e"}) {
        json set = good;
        set["keys"][0][member] = 42;
        odd.emplace_back(member, set.dump());
    }
    odd.emplace_back("keys is a number", R"({"keys": 7})");
    odd.emplace_back("a key is a number", R"({"keys": [7]})");
    odd.emplace_back("not JSON", "{keys");
    for (const auto& [why, keys] : odd) {
        SCOPED_TRACE(why);
        // Declared outside the macro so that the value assigned inside EXPECT_NO_THROW can still
        // be checked after it.
        std::optional<std::string> refusal;
        EXPECT_NO_THROW(refusal = IdTokenValidator::ValidateAccessToken(token, keys, "https://id.test/auth",
                                                                        "WRFD_WORLD"));
        EXPECT_TRUE(refusal);
        EXPECT_NO_THROW(
            refusal = IdTokenValidator::Validate(token, keys, "https://id.test/auth", "WRFD_WORLD", "n-1"));
        EXPECT_TRUE(refusal);
    }
}
