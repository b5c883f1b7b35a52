#include "ClientFixture.h"

#include "services/Settings.h"
#include "services/models/WorldModels.h"

#include "engine/core/Diagnostics.h"

using namespace Tech::Fernwick;
using namespace Wrenfold::Testing;
using Orvane::Tech::Fernwick::ParameterBuilder;
using Orvane::Tech::Fernwick::SortType;
namespace World = Orvane::Wrenfold::World::API::Models::Shared;

// A GET is tried up to three times on timeouts, a POST only once, since the server may already
// have acted on it. A 401 is worth one more try for both, because the request was turned away
// before it took effect.
TEST_F(ClientTest, RetriesFollowTheVerb) {
    struct Case {
        const char* Name;
        std::string Method;
        std::vector<int> Statuses;
        size_t Sent;
        bool Success;
    } cases[] = {
        {"GET 504 three times", "GET", {504, 504, 504}, 3, false},
        {"GET 408 then answered", "GET", {408}, 2, true},
        {"GET 408 then 401", "GET", {408, 401}, 2, false},
        {"GET 401 twice", "GET", {401, 401}, 2, false},
        {"GET 401 once", "GET", {401}, 2, true},
        {"POST 504", "POST", {504}, 1, false},
        {"POST 401 once", "POST", {401}, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Forgets the previous row's requests, so the count below belongs to this row alone.
        Service().ClearRequests();
        Service().ScriptStatuses(c.Method + " InGameFlags", c.Statuses);
        Task<APIResultModel<std::vector<World::InGameFlag>>> task =
            c.Method == "GET"
                ? Client->Get<std::vector<World::InGameFlag>>("InGameFlags")
                : Client->Post<std::vector<World::InGameFlag>>("InGameFlags", World::InGameFlag{1, 5});
        ASSERT_TRUE(RunUntilDone(task));
        EXPECT_EQ(Service().Requests(c.Method, "InGameFlags").size(), c.Sent);
        EXPECT_EQ(task.Result().Success(), c.Success);
        // The model carries one general error text; the status code behind it is not part of it.
        if (!c.Success)
            EXPECT_EQ(task.Result().Error, "Transmission");
    }
}

TEST_F(ClientTest, TimeoutRetriesWaitLongerEachTime) {
    // On the real clock here: a round trip to the stand-in on a loaded machine, sped up ten
    // times, can pass for a second of waiting.
    auto start = std::chrono::steady_clock::now();
    // Takes the place of the faster clock that the fixture installed in SetUp.
    Engine::Clock::SetSources(
        [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); },
        nullptr);
    // Two timeouts, then the answer: the third try is the last and ends the waits.
    Service().ScriptStatuses("GET worlduser/", {504, 504});
    std::vector<double> sent;
    // Used as a probe only: it notes when each request is sent, and returning false lets the
    // request go on.
    HttpTransport::SetFaultInjector([&](const HttpRequest&) {
        sent.push_back(Engine::Clock::Seconds());
        return false;
    });
    auto task = Client->Get<World::WorldUser>("worlduser/");
    ASSERT_TRUE(RunUntilDone(task));
    ASSERT_EQ(sent.size(), 3u);
    // 0 s after the first response, 2 s after the second.
    EXPECT_LT(sent[1] - sent[0], 1.0);
    // The gaps include a round trip. The first is therefore given a second of room, while the
    // longer wait has only a lower limit, which a slow machine cannot break.
    EXPECT_GE(sent[2] - sent[1], 2.0);
}

TEST_F(ClientTest, RefreshesOnlyNearExpiryAndSharesOneRefresh) {
    // 240 seconds is inside the 300 that count as near expiry, so the token is still valid but due
    // for a refresh.
    Store->Access = MakeToken({{"exp", SecondsFromNow(240)}}); // within five minutes
    Store->Refresh = "refresh-1";
    std::string fresh = MakeToken({{"exp", SecondsFromNow(3600)}, {"Region", "eu"}});
    // From here the old token would be turned away, so a request has to wait for the refreshed
    // one.
    Service().RequireBearer(fresh);
    // The fourth field is the new access token and the sixth the new refresh token, which must
    // replace refresh-1 in the store.
    Oidc->NextRefresh = RefreshResult{false, false, "", fresh, "", "refresh-2", 3600};
    // Both calls start before the queue is drained, so the second finds the refresh of the first
    // under way and has to share it.
    auto first = Client->Get<World::WorldUser>("worlduser/");
    auto second = Client->Get<World::WorldUser>("worlduser/");
    ASSERT_TRUE(RunUntilDone(first));
    ASSERT_TRUE(RunUntilDone(second));
    EXPECT_EQ(Oidc->Refreshes, 1);
    EXPECT_EQ(Oidc->Logins, 0);
    EXPECT_EQ(Store->Refresh, "refresh-2");
    // The region of the new token moves the API calls, not the identity server.
    EXPECT_EQ(Client->Configuration().ServiceUrl().rfind("https://eu.127.0.0.1", 0), 0u);
    EXPECT_EQ(Client->Configuration().IdentityServer().rfind("https://127.0.0.1", 0), 0u);
}

TEST_F(ClientTest, ANetworkFailureDuringRefreshKeepsTheTokensAndOpensNoBrowser) {
    Store->Access = MakeToken({{"exp", SecondsFromNow(-10)}});
    Store->Refresh = "refresh-1";
    // An error without the rejected flag says nothing about the refresh token, so it has to be
    // kept for a later try.
    Oidc->NextRefresh = RefreshResult{true, false, "connection refused"};
    auto task = Client->Get<World::WorldUser>("worlduser/");
    ASSERT_TRUE(RunUntilDone(task));
    EXPECT_EQ(task.Result().Error, "Invalid Access Token");
    EXPECT_EQ(Oidc->Logins, 0);
    EXPECT_EQ(Store->Refresh, "refresh-1");
    EXPECT_TRUE(Service().Requests().empty());

    // Now the server itself turns the token down. One login is tried, and the scripted default
    // fails it, so the client still requires a sign-in.
    Oidc->NextRefresh = RefreshResult{true, true, "invalid_grant"};
    auto rejected = Client->Get<World::WorldUser>("worlduser/");
    ASSERT_TRUE(RunUntilDone(rejected));
    EXPECT_EQ(Oidc->Logins, 1);
    EXPECT_TRUE(Client->RequiresAuth());
}

TEST_F(ClientTest, NoTokenMeansNoRequest) {
    // With no refresh token either, the client skips the refresh and goes straight to a login,
    // which FakeOidc answers with access_denied.
    Store->Clear();
    std::vector<std::string> errors;
    Engine::Diagnostics::SetSink(
        [&](Engine::Severity, std::string_view, std::string_view m) { errors.emplace_back(m); });
    auto task = Client->Get<World::WorldUser>("worlduser/");
    ASSERT_TRUE(RunUntilDone(task));
    // The sink holds a reference to a local vector and is removed before the ASSERT below can
    // leave the test.
    Engine::Diagnostics::SetSink(nullptr);
    EXPECT_EQ(task.Result().Error, "Invalid Access Token");
    EXPECT_EQ(Oidc->Logins, 1);
    EXPECT_TRUE(Service().Requests().empty());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "Token Error: access_denied");
}

TEST_F(ClientTest, NoAddressFailsAtOnceWithoutTraffic) {
    SecuredHttpClient offline(Configuration::GetConfiguration(Endpoint::OrvaneWorld, "", "", true, false),
                              Store, std::make_unique<FakeOidc>());
    // The counter covers the whole process, so only the difference tells what this test sent.
    int64_t before = HttpTransport::SentCount();
    auto task = offline.Get<World::WorldUser>("worlduser/");
    // Checked without a drain: with no address the call has to fail at the moment it is made.
    EXPECT_TRUE(task.IsFailed());
    auto test = offline.TestConnection();
    ASSERT_TRUE(RunUntilDone(test));
    EXPECT_EQ(test.Result()->ErrorCode, "NoInternet");
    EXPECT_EQ(HttpTransport::SentCount(), before);
}

TEST_F(ClientTest, RefusesUntrustedAndWrongHostCertificates) {
    for (bool untrusted : {true, false}) {
        // Each round breaks one thing. With true the host name fits but the authority is unknown;
        // with false the authority is known but the certificate is for elsewhere.test.
        StandInService rogue(Certificates(), {untrusted ? "127.0.0.1" : "elsewhere.test", untrusted});
        SecuredHttpClient client(
            Configuration::GetConfiguration(Endpoint::OrvaneWorld, rogue.BaseAddress(), "", true, false),
            Store, std::make_unique<FakeOidc>());
        auto task = client.Get<World::WorldUser>("worlduser/");
        ASSERT_TRUE(RunUntilDone(task));
        // A refused certificate fails the task itself; it does not come back as a model with an
        // error text.
        EXPECT_TRUE(task.IsFailed()) << (untrusted ? "untrusted" : "wrong host");
        // The store holds a valid token, so a request would have been sent. None may arrive, and
        // with it no bearer token.
        EXPECT_TRUE(rogue.Requests().empty());
    }
}

TEST_F(ClientTest, NoFrameWaitsOnTheNetwork) {
    Service().Hold();
    std::vector<Task<APIResultModel<World::WorldUser>>> tasks;
    for (int i = 0; i < 4; ++i)
        tasks.push_back(Client->Get<World::WorldUser>("worlduser/"));
    int frames = 0;
    // Waits for all four requests to be parked, but for no more than 5000 frames, so a request
    // that never arrives fails the check below instead of hanging.
    while (Service().HeldCount() < 4 && frames < 5000) {
        MainThreadQueue::Drain();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Every request is parked at the server, and frames still run.
    EXPECT_EQ(Service().HeldCount(), 4);
    // The server answers only after Release, so a drain that waited for the network would never
    // return from here.
    for (int i = 0; i < 100; ++i)
        MainThreadQueue::Drain();
    for (auto& task : tasks)
        EXPECT_FALSE(task.IsDone());
    Service().Release();
    for (auto& task : tasks) {
        ASSERT_TRUE(RunUntilDone(task));
        EXPECT_TRUE(task.Result().Success());
    }
}

TEST(ParameterBuilder, QueryTextAndEnvelopes) {
    ParameterBuilder builder;
    // Setting page again replaces its value but keeps its place: page=2 becomes page=3 and still
    // comes first. The space in the sort field is encoded as %20.
    builder.AsPaged(2, 50)
        .With("deviceId", "x")
        .WithSort("Full Name", SortType::Descending)
        .With("page", "3");
    EXPECT_EQ(SecuredHttpClient::GetQueryString(builder.BuildParams()),
              "?page=3&pageSize=50&deviceId=x&sortField=Full%20Name&sortType=Descending");
    // The question mark stays even when there are no parameters.
    EXPECT_EQ(SecuredHttpClient::GetQueryString({}), "?");

    HttpResponse ok{200, R"({"result":5,"error":null})"};
    auto five = SecuredHttpClient::HandleResponse<int>(ok);
    EXPECT_TRUE(five.Success());
    EXPECT_EQ(five.Result, 5);
    // A 204 has no body to parse, so it counts as success with an empty result.
    auto empty = SecuredHttpClient::HandleResponse<int>(HttpResponse{204, ""});
    EXPECT_TRUE(empty.Success());
    EXPECT_FALSE(empty.Result);
    // A body that is not JSON throws even with status 200.
    EXPECT_THROW(SecuredHttpClient::HandleResponse<int>(HttpResponse{200, "<html>"}), std::exception);
}

TEST_F(ClientTest, ATokenRegionMustBeOneLabel) {
    for (const char* region : {"evil.test/steal?", "a.b", "eu"}) {
        Store->Access = MakeToken({{"exp", SecondsFromNow(3600)}, {"Region", region}});
        Client->UpdateRegion();
    }
    EXPECT_EQ(Client->Configuration().Region(), "eu");
}

TEST_F(ClientTest, TheConnectionTestTellsServiceDownFromNoInternet) {
    // Points a client at port 1, where no server of the test listens, so only the probe sites
    // decide between the error codes. An empty result, meaning the service answered, is returned
    // as "reachable".
    auto offline = [&](const std::string& probes) {
        Settings::Set(Settings::ProbeSites, probes);
        SecuredHttpClient down(
            Configuration::GetConfiguration(Endpoint::OrvaneWorld, "127.0.0.1:1", "", true, false), Store,
            std::make_unique<FakeOidc>());
        auto test = down.TestConnection();
        // EXPECT and not ASSERT, because an ASSERT returns without a value and this lambda has to
        // return a string.
        EXPECT_TRUE(RunUntilDone(test));
        return test.Result() ? test.Result()->ErrorCode : std::string("reachable");
    };
    std::string reachable = "https://" + Service().BaseAddress() + "/auth/.well-known/openid-configuration";
    Service().ClearRequests();
    EXPECT_EQ(offline(reachable + ", https://127.0.0.1:1/second"), "AuthDown");
    EXPECT_EQ(Service().Requests().size(), 1u) << "the sites after the first that answers are not tried";
    EXPECT_EQ(offline("https://127.0.0.1:1/a, https://127.0.0.1:1/b"), "NoInternet");

    auto up = Client->TestConnection();
    ASSERT_TRUE(RunUntilDone(up));
    // No error object means that the service was reached.
    EXPECT_FALSE(up.Result());
}
