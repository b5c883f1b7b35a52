/*
 * The real sign-in client runs here against a local identity server over TLS. The fixture puts a
 * robot in the browser's place, so SecuredHttpClient, OpenIdClient and SystemBrowser work together
 * as they would for a user, while the tokens land in a memory store the tests can read and
 * overwrite. The first test walks one account through sign-in, refresh, sign-out and a rejected
 * refresh, counting browser openings on the way. The second drives SystemBrowser alone and plays
 * the browser's replies itself.
 */
#include "../client/ClientFixture.h"

#include "services/Settings.h"
#include "services/auth/OpenIdClient.h"
#include "services/auth/SystemBrowser.h"
#include "support/oidc/IdentityServer.h"
#include "support/oidc/RobotBrowser.h"

#include <httplib.h>

using namespace Tech::Fernwick;
using namespace Wrenfold::Testing;

namespace {

/// A client of the test identity server with the robot as the user's browser.
class SignInTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body but still call TearDown,
        // which is why TearDown must not rely on the members below.
        if (auto missing = IdentityServer::MissingPrerequisite(); !missing.empty())
            FAIL() << missing;
        // The authority is registered before the client exists, so its first connection can
        // already verify the server's certificate.
        HttpTransport::SetTrustedRoots(Certificates().AuthorityFile());
        Server = std::make_unique<IdentityServer>(Certificates());
        Robot = std::make_unique<RobotBrowser>(Certificates().AuthorityFile());
        Robot->Install();
        Store = std::make_shared<MemoryStore>();
        Settings::Set(Settings::WorldClientSecret, "abcdefghijklmnopqrs");
        auto configuration =
            Configuration::GetConfiguration(Endpoint::OrvaneWorld, Server->BaseAddress(), "", true, false);
        Client = std::make_unique<SecuredHttpClient>(
            configuration, Store,
            std::make_unique<OpenIdClient>(configuration, std::make_unique<Browser::SystemBrowser>()));
    }
    void TearDown() override { RobotBrowser::Uninstall(); }

    // Kept from test to test, while the server, robot, store and client are rebuilt for each one.
    static TestCertificates& Certificates() {
        static TestCertificates certificates;
        return certificates;
    }

    // Members are destroyed in reverse order, so the client goes first and the server it talks to
    // goes last.
    std::unique_ptr<IdentityServer> Server;
    std::unique_ptr<RobotBrowser> Robot;
    std::shared_ptr<MemoryStore> Store;
    std::unique_ptr<SecuredHttpClient> Client;
};

} // namespace

TEST_F(SignInTest, CodeFlowWithPkceThenRefreshThenSignOut) {
    auto session = Client->BeginSession();
    ASSERT_TRUE(RunUntilDone(session));
    ASSERT_FALSE(session.IsFailed());
    EXPECT_EQ(Robot->Opened(), 1);
    EXPECT_NE(Robot->LastAddress().find("code_challenge_method=S256"), std::string::npos);
    EXPECT_NE(Robot->LastAddress().find("redirect_uri=http%3A%2F%2F127.0.0.1%3A"), std::string::npos);
    ASSERT_TRUE(Client->Authenticated());
    EXPECT_FALSE(Store->Refresh.empty());
    EXPECT_EQ(Client->GetUserId(), "pupil-1");
    EXPECT_EQ(Client->GetUserName(), "Pupil One");
    // The access token is a JWT for the API.
    EXPECT_TRUE(JwtReader::FirstClaim(Store->Access, {"scope"}).value_or("").find("WrenfoldWorldAPI") !=
                std::string::npos);

    // A token close to its expiry is refreshed at the identity server, without the browser.
    std::string oldRefresh = Store->Refresh;
    // The replacement is unsigned and has only an expiry, 60 seconds ahead. That is enough here,
    // because the client reads the expiry to decide on a refresh and sends the refresh token, not
    // this one.
    Store->Access = MakeToken({{"exp", SecondsFromNow(60)}});
    auto refreshed = Client->RefreshToken();
    ASSERT_TRUE(RunUntilDone(refreshed));
    EXPECT_TRUE(refreshed.Result());
    EXPECT_TRUE(Client->Authenticated());
    EXPECT_EQ(Robot->Opened(), 1);

    // Signing out also opens the browser, which brings the count to 2 before the rejected refresh
    // adds the third.
    auto signedOut = Client->EndSession();
    ASSERT_TRUE(RunUntilDone(signedOut));
    EXPECT_TRUE(signedOut.Result());
    EXPECT_TRUE(Client->RequiresAuth());
    EXPECT_TRUE(Store->Access.empty() && Store->Refresh.empty() && Store->Identity.empty());

    // After the sign-out the identity server turns the old refresh token down: that, and only
    // that, opens the sign-in again.
    Store->Refresh = oldRefresh;
    auto rejected = Client->RefreshToken();
    ASSERT_TRUE(RunUntilDone(rejected));
    EXPECT_FALSE(rejected.Result());
    EXPECT_EQ(Robot->Opened(), 3); // sign-in, sign-out, sign-in again
}

TEST_F(SignInTest, AReplyWithTheWrongStateIsNotTaken) {
    Browser::SystemBrowser browser;
    // The redirect address is prepared before Invoke, so the launcher below already knows which
    // port to call.
    std::string redirect = browser.PrepareRedirect("http://127.0.0.1");
    bool opened = false;
    struct Launcher : Browser::UrlLauncher {
        std::function<void()> opens;
        bool Open(const std::string&) override {
            opens();
            return true;
        }
    };
    auto launcher = std::make_shared<Launcher>();
    // Runs inside Open, while the sign-in is starting. The requests block until they are answered,
    // so they get a thread of their own and Open can return. That thread is detached and may
    // outlast this function, hence its own copy of the redirect address.
    launcher->opens = [&] {
        opened = true;
        // A stray request, then one with another state: neither may end the wait.
        std::thread([redirect] {
            httplib::Client local("http://127.0.0.1:" + redirect.substr(17, redirect.find('/', 17) - 17));
            local.Get("/favicon.ico");
            local.Get("/?code=stolen&state=forged");
            local.Get("/?code=good&state=expected");
        }).detach();
    };
    Browser::UrlLauncher::Install(launcher);
    auto result = browser.Invoke("https://identity.test/authorize", "expected");
    ASSERT_TRUE(RunUntilDone(result));
    EXPECT_TRUE(opened);
    ASSERT_EQ(result.Result().ResultType, Browser::BrowserResultType::Success);
    // The response is the path and query of the third request, so the forged code before it was
    // passed over without ending the wait.
    EXPECT_EQ(result.Result().Response, "/?code=good&state=expected");
}
