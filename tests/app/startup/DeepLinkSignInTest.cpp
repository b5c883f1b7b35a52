#include "StartupFixture.h"

#include "app/startup/SetupApplicationSequence.h"

#include "services/auth/VexelClientAuthenticationStore.h"
#include "support/stand-in/TokenSigner.h"

namespace {

using namespace Wrenfold::Testing;
using Store = ::Assets::Code::Client::Authentication::VexelClientAuthenticationStore;

class DeepLinkSignIn : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        Service->SetKeySet(Signer.KeySet());
        Store().Update("stored-access", "stored-refresh", "stored-identity");
    }
    std::string Token(nlohmann::json claims) {
        nlohmann::json all = {{"iss", Service->Issuer()},
                              {"sub", "child-1"},
                              {"aud", "WRFD_WORLD"},
                              {"iat", SecondsFromNow(-10)},
                              {"exp", SecondsFromNow(3600)}};
        if (claims.is_object())
            all.update(claims);
        return Signer.Sign(all);
    }
    bool Complete(const std::string& token) {
        return RunRoutine(
            [token] { return Client::App::SetupApplicationSequence::CompleteFederatedAuth(token); });
    }
    TokenSigner Signer;
};

TEST_F(DeepLinkSignIn, OnlyATokenTheIdentityServerSignedReplacesTheStoredLogin) {
    TokenSigner stranger("stranger");
    const std::pair<const char*, std::string> refused[] = {
        {"signed by another key", stranger.Sign({{"iss", Service->Issuer()},
                                                 {"sub", "x"},
                                                 {"iat", SecondsFromNow(-10)},
                                                 {"exp", SecondsFromNow(3600)}})},
        {"another issuer", Token({{"iss", "https://elsewhere.test/auth"}})},
        {"expired", Token({{"exp", SecondsFromNow(-3600)}})},
        {"issued for another client", Token({{"aud", "WRFD_CLASSROOM"}})},
        {"the service's audience only", Token({{"aud", "world"}})},
        {"handed to another client", Token({{"azp", "WRFD_CLASSROOM"}})},
        {"issued a day ahead", Token({{"iat", SecondsFromNow(86400)}})},
        {"unsigned", Signer.Sign({{"iss", Service->Issuer()}, {"sub", "x"}}, "none")},
        {"not a token", "just-words"},
    };
    for (const auto& [why, token] : refused) {
        SCOPED_TRACE(why);
        ASSERT_TRUE(Complete(token));
        EXPECT_EQ(Store().AccessToken(), "stored-access");
        EXPECT_EQ(Store().RefreshToken(), "stored-refresh");
    }
    std::string good = Token({});
    ASSERT_TRUE(Complete(good));
    EXPECT_EQ(Store().AccessToken(), good);
    std::string listed = Token({{"aud", {"world", "WRFD_WORLD"}}, {"azp", "WRFD_WORLD"}});
    ASSERT_TRUE(Complete(listed));
    EXPECT_EQ(Store().AccessToken(), listed) << "an audience list that holds our client";
}

TEST_F(DeepLinkSignIn, AnIdentityServerThatSendsTheWrongTypesIsNotUsedAndTheStartGoesOn) {
    const nlohmann::json odd[] = {
        {{"issuer", 42}},
        {{"jwks_uri", 42}},
        {{"jwks_uri", nullptr}},
        {{"issuer", {{"a", 1}}}, {"jwks_uri", {1, 2}}},
    };
    for (const auto& members : odd) {
        SCOPED_TRACE(members.dump());
        Service->SetDiscoveryOverrides(members);
        ASSERT_TRUE(Complete(Token({}))) << "the sign-in routine ends, without an exception";
        EXPECT_EQ(Store().AccessToken(), "stored-access");
    }
    Service->SetDiscoveryOverrides({});
    // A key set with a number where a text belongs refuses the token instead of throwing.
    auto keys = nlohmann::json::parse(Signer.KeySet());
    keys["keys"][0]["kid"] = 7;
    Service->SetKeySet(keys.dump());
    ASSERT_TRUE(Complete(Token({})));
    EXPECT_EQ(Store().AccessToken(), "stored-access");
}

TEST_F(DeepLinkSignIn, AnIdentityServerThatNeverAnswersIsGivenUpOnAndTheStartGoesOn) {
    // The stand-in takes the requests and holds them: the routine ends within its bound, well
    // inside the ten seconds that running it here allows.
    static_assert(Client::App::SetupApplicationSequence::LinkSignInSeconds < 10);
    Service->Hold();
    const bool ended = Complete(Token({}));
    Service->Release();
    EXPECT_TRUE(ended);
    EXPECT_EQ(Store().AccessToken(), "stored-access");
}

TEST_F(DeepLinkSignIn, WithNoIdentityServerTheStoredLoginStays) {
    Client::Config::WrenfoldApp::BuildManifest->ServerAddress = "";
    Service->ClearRequests();
    ASSERT_TRUE(Complete(Token({})));
    EXPECT_EQ(Store().AccessToken(), "stored-access");
    EXPECT_TRUE(Service->Requests().empty());
}

} // namespace
