// Fail the Nth exchange, for every N of a sign-in and a short play: nothing may hang or crash,
// and no record the service holds may be replaced by an empty or older one.
#include "AccountFixture.h"

#include "services/Settings.h"
#include "services/auth/OpenIdClient.h"
#include "services/auth/SystemBrowser.h"
#include "support/oidc/IdentityServer.h"
#include "support/oidc/RobotBrowser.h"

#include "engine/core/StaticReset.h"

using namespace Tech::Fernwick;
using namespace Wrenfold::Testing;
using nlohmann::json;

namespace {

// One set of certificates is made on first use and kept for the whole run, so the identity server,
// the robot browser, the transport and each round's service agree on the same authority.
TestCertificates& Certificates() {
    static TestCertificates certificates;
    return certificates;
}

// The test reads Hat and Name back after each round. Top holds a key outside the catalogue, so the
// play also signs in with a garment it can't resolve.
const json SeedAvatar = {
    {"Name", "Robin"}, {"Hat", "B-Hat-CapRed"}, {"Top", "a top no longer sold"}, {"HairColor", 2}};

// Fills the records the play touches, so that an empty or default record written over them shows
// up in the checks. The lock is held for the whole fill, as it is when the test reads the records
// back.
void Seed(StandInService& service) {
    std::lock_guard lock(service.RecordsLock());
    auto& r = service.Records();
    r["worlduser"] = {{"Id", "0f8fad5b-d9cb-469f-a165-70867728950e"},
                      {"FullName", "Robin Hood"},
                      {"Avatar", SeedAvatar},
                      {"RequiresSurvey", false},
                      {"Flags", json::object()}};
    r["InGameFlags"] = {
        {{"Key", 1}, {"Value", 10}}, {{"Key", 7001}, {"Value", 1}}, {{"Key", 7002}, {"Value", 1}}};
    r["StickerbookEntries"] = {{{"Key", "star"}, {"Progression", 3}, {"Page", 1}}};
    r["StoryThreads"] = {{{"StoryThreadId", "11111111-1111-1111-1111-111111111111"},
                          {"StoryPointId", "22222222-2222-2222-2222-222222222222"},
                          {"State", 2}}};
    r["TrackedElement"] = {{{"Key", "cat"}, {"Category", 0}, {"Results", {true, true}}}};
}

// Finished turns false when a wait runs into the deadline, which the test counts as a hang.
// Initialized may well be false in a round with a fault; only the round without one demands it.
struct Outcome {
    bool Finished = true;
    bool Initialized = false;
};

/// Signs in, plays a little (coins, a sticker, a story point, an answer, a new look) and quits.
Outcome SignInAndPlay(StandInService& service, IdentityServer& identity) {
    Outcome outcome;
    // All the waits below share this one deadline, so a round spends about 30 seconds in them at
    // most, however many of them stall.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto waitTask = [&](const Task<void>& task) {
        while (!task.IsDone() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked again after the loop, so a task that ends just as time runs out still counts as
        // done.
        return task.IsDone();
    };
    auto waitTransient = [&](const Engine::Ref<Tech::Flow::Transient>& t) {
        while (!t->IsDeleted() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return t->IsDeleted();
    };

    Client::BuildManifest manifest;
    manifest.Product = Client::Product::WrenfoldWorld;
    manifest.ServerAddress = service.BaseAddress();
    Fernwick::SetBuildManifest(manifest);
    auto providerConfiguration =
        Configuration::GetConfiguration(Endpoint::OrvaneWorld, identity.BaseAddress(), "", true, false);
    struct Clients : SignInClients {
        HttpConfiguration provider;
        explicit Clients(HttpConfiguration configuration) : provider(std::move(configuration)) {}
        // Ignores the configuration it is given and uses the one aimed at the local identity
        // server.
        std::unique_ptr<IOidcClient> Create(const HttpConfiguration&) override {
            return std::make_unique<OpenIdClient>(provider, std::make_unique<Browser::SystemBrowser>());
        }
    };
    SignInClients::Install(std::make_shared<Clients>(providerConfiguration));

    auto initialise = Fernwick::Initialise(Endpoint::OrvaneWorld);
    // A failed start ends the play early but is no hang: the task is done, so Finished is true and
    // Initialized false. After a timeout the second call returns false at once, because the
    // deadline has already passed.
    if (!waitTask(initialise) || initialise.IsFailed())
        return {waitTask(initialise), false};
    auto root = Engine::New<Tech::Flow::Transient>("play");
    auto connect = root->NewCoroutine([] { return Fernwick::Connect(false, nullptr); });
    outcome.Finished = waitTransient(connect);
    auto* world = Fernwick::WorldService();
    outcome.Initialized = world && world->Initialized;
    if (outcome.Finished && outcome.Initialized) {
        // Adds 2 to the loaded count: 10 becomes 12. Had the load failed and the store still
        // posted, the fallback 0 would make it 2, which the test rejects.
        world->FlagStore->Set(InGameFlags::Coins, world->FlagStore->GetValue(InGameFlags::Coins, 0) + 2);
        world->StickerBooks->Save({"moon", 1, 2, 0.5f, 0.5f, 1});
        world->StoryThreads->StoryPointChanged(
            {*Orvane::Wrenfold::API::Models::Shared::Guid::Parse("33333333-3333-3333-3333-333333333333"),
             {},
             Orvane::Wrenfold::Shared::StoryState::Current});
        // This is the element seeded with two results, so a saved answer has to extend that record
        // and not start a new one.
        auto answer = root->NewCoroutine([world] {
            return world->LearningData->SaveResult({"cat", LearningCategory::ReadUnderstandWord, true},
                                                   false);
        });
        outcome.Finished = waitTransient(answer);
        // Works on a copy and changes only the name, so the hat sent along must still be the one
        // that was loaded.
        auto look = world->Avatar->StudentData();
        look.Name = "Robin the Brave";
        world->Avatar->Save(look);
        // If the answer never finished, the flush isn't started and Finished stays false.
        outcome.Finished = outcome.Finished && waitTransient(world->Flush());
        // Gives routines still running after the flush some frames while the service is up.
        for (int i = 0; i < 50; ++i)
            Frame();
    }
    root->Delete();
    return outcome;
}

} // namespace

TEST(NthFailure, NoHangNoCrashAndNoRecordReplacedByAnEmptyOrOlderOne) {
    // A missing prerequisite fails the test instead of skipping it, so the check can't drop out
    // unnoticed.
    if (auto missing = IdentityServer::MissingPrerequisite(); !missing.empty())
        FAIL() << missing;
    HttpTransport::SetTrustedRoots(Certificates().AuthorityFile());
    IdentityServer identity(Certificates());
    RobotBrowser robot(Certificates().AuthorityFile());
    // Replaces the session bus address with one that leads nowhere, so the run doesn't depend on
    // the desktop it is started from.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);

    int64_t exchanges = 0;
    // Round 0 runs without a fault and counts the exchanges; the rounds after it fail exchange 1,
    // 2 and so on up to that count. With 40 exchanges there would be 41 rounds.
    for (int n = 0; n == 0 || n <= exchanges; ++n) {
        SCOPED_TRACE("failing exchange " + std::to_string(n));
        // Each round starts from cleared static state, so the trusted roots, the client secret and
        // the robot browser are set up again below.
        Engine::StaticReset::ResetAll();
        Engine::Object::FreePending();
        HttpTransport::SetTrustedRoots(Certificates().AuthorityFile());
        Settings::Set(Settings::WorldClientSecret, "abcdefghijklmnopqrs");
        robot.Install();
        // A new service with fresh records each round, so damage done in one round can't show up
        // in the next.
        StandInService service(Certificates());
        Seed(service);
        auto counter = std::make_shared<std::atomic<int64_t>>(0);
        // The count is raised before it is compared, so the first exchange is number 1 and round 0
        // never matches. The injector shares ownership of the counter and can't outlive it.
        HttpTransport::SetFaultInjector([counter, n](const HttpRequest&) { return ++*counter == n; });

        Outcome outcome = SignInAndPlay(service, identity);
        HttpTransport::SetFaultInjector(nullptr);
        EXPECT_TRUE(outcome.Finished);
        if (n == 0) {
            exchanges = counter->load();
            ASSERT_TRUE(outcome.Initialized) << "the play without faults must sign in";
            // With hardly any exchanges the loop would prove little, so a short count stops the
            // test.
            ASSERT_GT(exchanges, 10);
        }

        std::lock_guard lock(service.RecordsLock());
        auto& r = service.Records();
        // Stays -1 if the coin flag has vanished, which fails the check below.
        int coins = -1;
        for (const auto& flag : r["InGameFlags"])
            if (flag["Key"] == 1)
                coins = flag["Value"];
        // 10 means the new value was lost on its way, 12 that it arrived; anything else was never
        // a right value.
        EXPECT_TRUE(coins == 10 || coins == 12) << "coins became " << coins;
        // Must stop here when the list is empty, since the next lines read its first entry.
        ASSERT_FALSE(r["StickerbookEntries"].empty());
        EXPECT_EQ(r["StickerbookEntries"][0]["Key"], "star");
        EXPECT_EQ(r["StickerbookEntries"][0]["Progression"], 3);
        EXPECT_EQ(r["StoryThreads"][0]["State"], 2);
        // Two results were seeded and the answer may add a third, so fewer than two means the
        // history was overwritten.
        EXPECT_GE(r["TrackedElement"][0]["Results"].size(), 2u);
        const json& avatar = r["worlduser"]["Avatar"];
        EXPECT_EQ(avatar.value("Hat", ""), "B-Hat-CapRed") << avatar.dump();
        EXPECT_TRUE(avatar.value("Name", "") == "Robin" || avatar.value("Name", "") == "Robin the Brave");
        // Without a fault nothing may be lost, so here only the new values pass.
        if (n == 0) {
            EXPECT_EQ(coins, 12);
            EXPECT_EQ(avatar.value("Name", ""), "Robin the Brave");
        }
    }
    RobotBrowser::Uninstall();
    std::printf("failed each of %lld exchanges in turn\n", static_cast<long long>(exchanges));
}
