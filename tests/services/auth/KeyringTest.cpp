/*
 * Sign-in tokens are checked against the desktop's Secret Service in two situations. With
 * WRENFOLD_KEYRING_RUN set, a full sign-in runs against a local identity server, and the
 * variable's value tells whether tokens of an earlier process should be there. Without it, the bus
 * address is pointed at nothing and the store has to fall back to memory. Each test skips itself
 * in the other's environment, so one process runs only one of them.
 */
#include "../client/ClientFixture.h"

#include "services/Settings.h"
#include "services/auth/OpenIdClient.h"
#include "services/auth/SecretStorage.h"
#include "services/auth/SystemBrowser.h"
#include "services/auth/VexelClientAuthenticationStore.h"
#include "support/oidc/IdentityServer.h"
#include "support/oidc/RobotBrowser.h"

#include "engine/core/Diagnostics.h"

#include <cstdlib>

using namespace Tech::Fernwick;
using namespace Wrenfold::Testing;
using Assets::Code::Client::Authentication::VexelClientAuthenticationStore;

namespace {
// Created on first use and kept for the process, so the trusted authority and the server's
// certificate come from the same set.
TestCertificates& Certificates() {
    static TestCertificates certificates;
    return certificates;
}
} // namespace

// Run twice by the services_keyring test, each time as a new process on a private session bus
// with its own keyring: the first run signs in through the browser, the next finds its tokens.
TEST(Keyring, TheNextRunNeedsNoBrowser) {
    const char* run = std::getenv("WRENFOLD_KEYRING_RUN");
    if (!run)
        GTEST_SKIP() << "runs on its own session bus, as the services_keyring test";
    HttpTransport::SetTrustedRoots(Certificates().AuthorityFile());
    IdentityServer server(Certificates());
    RobotBrowser robot(Certificates().AuthorityFile());
    robot.Install();
    Settings::Set(Settings::WorldClientSecret, "abcdefghijklmnopqrs");
    auto configuration =
        Configuration::GetConfiguration(Endpoint::OrvaneWorld, server.BaseAddress(), "", true, false);
    auto store = std::make_shared<VexelClientAuthenticationStore>();
    bool first = std::string(run) == "first";
    // On the first run the keyring must hold no refresh token; on the next, the new store must
    // already have one before any session begins.
    EXPECT_EQ(store->RefreshToken().empty(), first);
    SecuredHttpClient client(
        configuration, store,
        std::make_unique<OpenIdClient>(configuration, std::make_unique<Browser::SystemBrowser>()));
    // Both runs make the same call; only what the store holds decides whether a browser opens,
    // once or not at all.
    auto session = client.BeginSession();
    ASSERT_TRUE(RunUntilDone(session));
    EXPECT_TRUE(SecretStorage::IsPersistent());
    EXPECT_TRUE(client.Authenticated());
    EXPECT_EQ(robot.Opened(), first ? 1 : 0);
    RobotBrowser::Uninstall();
}

TEST(Keyring, WithoutASecretServiceTokensLastForTheRunAndTheLogSaysSo) {
    if (std::getenv("WRENFOLD_KEYRING_RUN"))
        GTEST_SKIP() << "needs a machine without a Secret Service";
    // Has to come before the first store is used, since it makes the session bus unreachable.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    std::vector<std::string> warnings;
    Engine::Diagnostics::SetSink([&](Engine::Severity severity, std::string_view, std::string_view message) {
        if (severity == Engine::Severity::Warning)
            warnings.emplace_back(message);
    });
    VexelClientAuthenticationStore store;
    store.Update("access", "refresh", "identity");
    // The sink writes to a local vector, so it is taken out before an ASSERT can leave the test.
    Engine::Diagnostics::SetSink(nullptr);
    EXPECT_FALSE(SecretStorage::IsPersistent());
    // Three tokens are stored, but one warning is expected, not one per token.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("for this run only"), std::string::npos);
    for (const auto& line : warnings)
        EXPECT_EQ(line.find("refresh"), std::string::npos) << "a token reached the log";
    // A second store object sees what the first one saved: the fallback memory belongs to the
    // process, not to the object. Clearing through one object therefore empties it for the next,
    // as the last check shows.
    VexelClientAuthenticationStore again;
    EXPECT_EQ(again.AccessToken(), "access");
    EXPECT_EQ(again.RefreshToken(), "refresh");
    EXPECT_EQ(again.IdentityToken(), "identity");
    again.Clear();
    EXPECT_TRUE(VexelClientAuthenticationStore().AccessToken().empty());
}
