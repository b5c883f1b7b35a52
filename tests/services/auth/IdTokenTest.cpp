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

    EXPECT_EQ(IdTokenValidator::Validate(server.Sign(GoodClaims()), keys, "https://id.test/auth",
                                         "WRFD_WORLD", "n-1"),
              std::nullopt);

    struct Case {
        const char* Name;
        std::string Token;
    };
    auto with = [](const char* name, json value) {
        json claims = GoodClaims();
        if (value.is_null())
            claims.erase(name);
        else
            claims[name] = value;
        return claims;
    };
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
        {"unsigned", server.Sign(GoodClaims(), "none")},
        {"not a token", "garbage"},
    };
    for (const auto& c : cases) {
        auto refusal = IdTokenValidator::Validate(c.Token, keys, "https://id.test/auth", "WRFD_WORLD", "n-1");
        EXPECT_TRUE(refusal.has_value()) << c.Name;
    }
}
