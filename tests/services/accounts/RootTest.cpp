/*
 * Tests the root that creates the world or classroom service for an endpoint, together with region
 * choice, product flags, play time statistics and stored preferences. The root tests go through
 * the same steps: Initialise creates the service, then ContinueOffline or Connect signs in, and
 * the stores are read from the service afterwards. Much of the state is static, such as the time
 * zone hook, the offline courses and the diagnostics sink, so the tests that replace these put
 * them back before they end.
 */
#include "AccountFixture.h"

#include "services/Settings.h"
#include "services/accounts/PlayerPrefs.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"

#include <filesystem>
#include <unistd.h>

#include "engine/core/Diagnostics.h"

using namespace Tech::Fernwick;
using namespace Wrenfold::Testing;

namespace {

/// Runs the root's initialisation with no service configured: the location comes from the
/// time zone and every call fails at once, as offline.
void InitialiseOffline(Endpoint endpoint) {
    // An ASSERT here leaves only this helper, not the calling test, which goes on with its next
    // line.
    auto task = Fernwick::Initialise(endpoint);
    ASSERT_TRUE(RunUntilDone(task));
    ASSERT_FALSE(task.IsFailed());
}

} // namespace

TEST(Fernwick, TheEndpointChoosesTheService) {
    // Expects that no service exists when the test begins.
    EXPECT_FALSE(Fernwick::BaseService());
    EXPECT_FALSE(Fernwick::Initialized());
    InitialiseOffline(Endpoint::OrvaneWorld);
    EXPECT_TRUE(Fernwick::WorldService());
    EXPECT_FALSE(Fernwick::ClassroomService());
    // Creating the service isn't signing in: Initialized stays false until a sign-in or guest play
    // follows.
    EXPECT_FALSE(Fernwick::Initialized());
    // Another endpoint replaces the service, so pointers taken from the world service earlier must
    // not be used after this.
    InitialiseOffline(Endpoint::OrvaneClassroom);
    EXPECT_TRUE(Fernwick::ClassroomService());
    EXPECT_FALSE(Fernwick::WorldService());

    // No endpoint has no service to connect to: the task fails and the service stays.
    auto none = Fernwick::Initialise(Endpoint::None);
    ASSERT_TRUE(RunUntilDone(none));
    EXPECT_TRUE(none.IsFailed());
    EXPECT_TRUE(Fernwick::ClassroomService());
}

TEST(Fernwick, GuestPlayAtHome) {
    std::vector<std::string> lines;
    // The sink writes to a local list by reference, so it has to be removed before the list goes
    // out of scope.
    Engine::Diagnostics::SetSink(
        [&](Engine::Severity, std::string_view, std::string_view m) { lines.emplace_back(m); });
    // The counter runs on across tests, so only the difference from this point says anything.
    int64_t sent = HttpTransport::SentCount();
    InitialiseOffline(Endpoint::OrvaneWorld);
    ASSERT_TRUE(RunRoutine([] { return Fernwick::ContinueOffline(); }));
    Engine::Diagnostics::SetSink(nullptr);
    auto* world = Fernwick::WorldService();
    EXPECT_TRUE(world->Initialized && world->IsOffline);
    EXPECT_TRUE(world->ProductFlags->HasFlag("OrvaneMartDisabled"));
    EXPECT_FALSE(world->ProductFlags->HasFlag("Shop"));
    EXPECT_EQ(world->Avatar->StudentData().Name, "Student");
    world->FlagStore->Set(InGameFlags::Coins, 3);
    world->StickerBooks->Save({"star"});
    world->OwnedOutfits->RegisterAsOwned("cap");
    world->Avatar->Save(world->Avatar->StudentData());
    // Longer than the quiet period after which a signed-in store posts its flags, so a post by
    // mistake would have been counted by now.
    RunFrameTime(3500);
    EXPECT_EQ(world->FlagStore->GetValue(InGameFlags::Coins, 0), 3);
    EXPECT_EQ(HttpTransport::SentCount(), sent) << "a guest sends nothing";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "User Logged In As Guest"), 1);
}

TEST(Fernwick, SigningInAgainOnTheSameServiceEndsTheEarlierSignInsStores) {
    InitialiseOffline(Endpoint::OrvaneWorld);
    ASSERT_TRUE(RunRoutine([] { return Fernwick::ContinueOffline(); }));
    auto* world = Fernwick::WorldService();
    // These references keep the first stores alive after the service lets go of them, so they can
    // still be asked whether they were deleted.
    std::vector<Engine::Ref<Tech::Flow::Transient>> first = {
        world->FlagStore, world->OwnedOutfits, world->StoryThreads, world->StickerBooks, world->ClassMates};
    size_t live = Tech::Flow::Transient::RegisteredCount();
    // A restart signs the guest in again on the same service.
    ASSERT_TRUE(RunRoutine([] { return Fernwick::ContinueOffline(); }));
    for (const auto& store : first)
        EXPECT_TRUE(store->IsDeleted()) << store->ToString();
    EXPECT_FALSE(world->FlagStore->IsDeleted());
    EXPECT_FALSE(world->ClassMates->IsDeleted());
    // Each new store must take the place of an old one. A higher count would mean that part of the
    // first sign-in is still registered.
    EXPECT_EQ(Tech::Flow::Transient::RegisteredCount(), live);
}

TEST(Fernwick, GuestPlayInTheClassroom) {
    // Set before the guest signs in, which turns the list into the Courses flag, and cleared
    // afterwards because it is static.
    ClassroomService::OfflineCourses = {"course-a", "course-b"};
    InitialiseOffline(Endpoint::OrvaneClassroom);
    ASSERT_TRUE(RunRoutine([] { return Fernwick::ContinueOffline(); }));
    ClassroomService::OfflineCourses.clear();
    auto* classroom = Fernwick::ClassroomService();
    EXPECT_EQ(classroom->School->School()->Name, "Offline School");
    EXPECT_EQ(classroom->SelectedClass->Class().Name, "My Class");
    EXPECT_TRUE(classroom->ProductFlags->HasFlag("Levels"));
    // The flag is present but carries no value; HasFlag and GetValue answer different questions.
    EXPECT_FALSE(classroom->ProductFlags->GetValue("Levels"));
    EXPECT_EQ(classroom->ProductFlags->GetValue("Courses"), "course-a,course-b");
    // The entry has already ended when it is returned, so no frames are run before looking at it.
    auto entry = classroom->SelectedClass->GetHistoryEntry({});
    EXPECT_TRUE(entry->IsDeleted());
    EXPECT_FALSE(entry->Available());
    // Passing no class deselects the current one, also without waiting for a frame.
    EXPECT_TRUE(classroom->SwitchClass(std::nullopt)->IsDeleted());
    EXPECT_FALSE(classroom->SelectedClass);
}

TEST(Fernwick, AFailedSignInReportsTheErrorOnce) {
    Client::BuildManifest manifest;
    manifest.Product = Client::Product::WrenfoldWorld;
    // The manifest names a product but no server address, so the sign-in can't succeed.
    Fernwick::SetBuildManifest(manifest);
    InitialiseOffline(Endpoint::OrvaneWorld);

    std::vector<std::string> errors;
    ASSERT_TRUE(RunRoutine([&errors] {
        return Fernwick::Connect(true, [&errors](const std::string& message) { errors.push_back(message); });
    }));
    // Comparing the whole list checks both the text and that the callback ran just once.
    EXPECT_EQ(errors, std::vector<std::string>{"Could not sign in to World"});
    EXPECT_FALSE(Fernwick::Initialized());
}

TEST(UserRegion, TheTimeZoneDecidesWithoutALookup) {
    // This is the Windows name of the zone; the second case uses an IANA name.
    UserRegion::TimeZoneName = [] { return std::string("China Standard Time"); };
    auto china = UserRegion::GetLocation();
    ASSERT_TRUE(RunUntilDone(china));
    EXPECT_EQ(china.Result().CountryCode, "CN");
    EXPECT_EQ(china.Result().Country, "China");
    UserRegion::TimeZoneName = [] { return std::string("Europe/London"); };
    auto elsewhere = UserRegion::GetLocation();
    ASSERT_TRUE(RunUntilDone(elsewhere));
    // Another zone doesn't name a country. The result is Unknown, which counts as outside China.
    EXPECT_EQ(elsewhere.Result().Country, "Unknown");
    EXPECT_FALSE(LocationDataExtensions::IsInChina(elsewhere.Result()));
    UserRegion::TimeZoneName = nullptr;

    Settings::Set(Settings::ChineseCdn, "https://cdn-cn.test/");
    Settings::Set(Settings::InternationalCdn, "https://cdn.test/");
    CDNResolver resolver(false);
    EXPECT_EQ(resolver.GetCDNURL(), "https://cdn.test/");
    // Switches the same resolver over, so the address is chosen when it is asked for and not fixed
    // on construction.
    resolver.ForceIsInChina(true);
    EXPECT_EQ(resolver.GetCDNURL(), "https://cdn-cn.test/");
}

TEST(ProductFlags, PresenceAndFalse) {
    auto map = std::make_shared<ProductFlags::Map>();
    ProductFlags flags(map);
    // Each value also serves as its key. Only the exact lower-case text "false" turns a flag off,
    // so "False", "no" and an empty text all count as set.
    for (const char* value : {"true", "no", "", "False"})
        flags.SetFlag(value, std::string(value));
    flags.SetFlag("off", std::string("false"));
    flags.SetFlag("bare", std::nullopt);
    for (const char* set : {"true", "no", "", "False", "bare"})
        EXPECT_TRUE(flags.HasFlag(set)) << set;
    EXPECT_FALSE(flags.HasFlag("off"));
    EXPECT_FALSE(flags.HasFlag("absent"));
    // Four from the loop plus "off" and "bare" make six: a flag that reads as off is still stored.
    EXPECT_EQ(map->size(), 6u) << "the flags share the account's map";
    // A null map behaves like an account without flags.
    EXPECT_FALSE(ProductFlags(nullptr).HasFlag("anything"));
}

TEST(Analytics, EventKeysAndThePlayTimePoll) {
    // An empty detail adds no trailing slash to the key.
    EXPECT_EQ(InteractiveWorldObserver::EventKey(InteractiveWorldObserver::Action::JoinYoyo, ""), "JoinYoyo");
    EXPECT_EQ(InteractiveWorldObserver::EventKey(InteractiveWorldObserver::Action::ScoreActivity,
                                                 "TreasureHunt/OpenChest"),
              "ScoreActivity/TreasureHunt/OpenChest");

    TestCertificates certificates;
    HttpTransport::SetTrustedRoots(certificates.AuthorityFile());
    StandInService service(certificates);
    auto store = std::make_shared<MemoryStore>();
    store->Access = MakeToken({{"exp", SecondsFromNow(3600)}});
    auto client = std::make_shared<SecuredHttpClient>(
        Configuration::GetConfiguration(Endpoint::OrvaneWorld, service.BaseAddress(), "", true, false), store,
        std::make_unique<FakeOidc>());
    Analytics analytics(client);
    auto scope = Engine::New<Tech::Flow::Transient>("scope");
    // The poll belongs to the scope and must stop when the scope is deleted.
    analytics.StartTimePoll(*scope, "LearningJourneyPlayedSeconds");
    // With 30 seconds to a post, 70 seconds give two, at 30 and 60, and the last 10 are not
    // reported. The 40 seconds after the scope is deleted would bring a third if the poll still
    // ran.
    RunFrameTime(70'000);
    scope->Delete();
    RunFrameTime(40'000);
    ASSERT_TRUE(WaitForRequests(service, "POST", "Analytics/IncrementDailyStatistic", 2));
    auto posts = service.Requests("POST", "Analytics/IncrementDailyStatistic");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(posts[0].Body)["Amount"], 30);
}

TEST(PlayerPrefs, BooleansAreOneAndZero) {
    // The process id keeps test runs at the same time out of each other's folder.
    auto root = std::filesystem::temp_directory_path() / ("wrenfold-prefs-" + std::to_string(::getpid()));
    Engine::Storage::UseRoot(root);
    // Drops preferences already in memory, so that the reads below start from the empty folder.
    Engine::Preferences::Unload();
    EXPECT_FALSE(PlayerPrefs::GetBool("absent"));
    EXPECT_TRUE(PlayerPrefs::GetBool("absent", true));
    PlayerPrefs::SetInt("two", 2);
    // The fallback is for absent keys only. A stored 2 is not 1, so it reads as false even with
    // true as the fallback.
    EXPECT_FALSE(PlayerPrefs::GetBool("two", true));
    PlayerPrefs::SetBool("yes", true);
    EXPECT_EQ(PlayerPrefs::GetInt("yes"), 1);
    UserRegion::SetRegionSetByUser("CN");
    EXPECT_EQ(UserRegion::RegionSetByUser(), "CN");
    UserRegion::ClearStoredRegion();
    EXPECT_FALSE(UserRegion::RegionSetByUser());
    PlayerPrefs::DeleteAll();
    // Unloaded before the storage goes back to the system folders, so the test's values don't
    // travel along; the folder is removed last, when it is no longer the root.
    Engine::Preferences::Unload();
    Engine::Storage::UseSystemFolders();
    std::filesystem::remove_all(root);
}
