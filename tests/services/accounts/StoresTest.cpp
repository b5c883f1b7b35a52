#include "AccountFixture.h"

#include "services/accounts/AvatarData.h"
#include "services/accounts/ClassroomService.h"

using namespace Tech::Fernwick;
using namespace Wrenfold::Testing;
namespace CharacterCustomization = Client::CharacterCustomization;
using Engine::New;
using nlohmann::json;

namespace {

class StoresTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // The stores take shared ownership, so the fixture gives up its own pointer; Client is
        // null from here on and tests use Shared.
        Shared = std::shared_ptr<SecuredHttpClient>(Client.release());
    }
    // Gives routines of the deleted stores a few frames to end while the fixture's members still
    // exist.
    void TearDown() override {
        for (int i = 0; i < 5; ++i)
            Frame();
    }
    std::shared_ptr<SecuredHttpClient> Shared;
};

// Names are padded to three digits, so sorting by name keeps the order of the numbers: "Pupil 010"
// comes after "Pupil 009".
json Student(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Pupil %03d", i);
    return {{"Id", Orvane::Wrenfold::API::Models::Shared::Guid::New().ToString()}, {"Name", name}};
}

} // namespace

TEST_F(StoresTest, CoinsSetTwiceMakeOnePostOfTheLastValue) {
    auto store = New<InGameFlagStore>(Shared);
    ASSERT_TRUE(RunRoutine(store.Get(), &InGameFlagStore::Initialise));
    // Leaves out the requests made while loading, so the counts below cover only what Set causes.
    Service().ClearRequests();
    store->Set(InGameFlags::Coins, 5);
    RunFrameTime(1000);
    store->Set(InGameFlags::Coins, 7);
    EXPECT_EQ(store->GetValue(InGameFlags::Coins, 0), 7);
    store->Set(InGameFlags::Floor, 2);
    // Now 3.5 seconds after the first Set but only 2.5 after the second. Nothing may have been
    // sent, which shows that a new value starts the quiet period again.
    RunFrameTime(2500);
    EXPECT_TRUE(Service().Requests("POST", "InGameFlags").empty()) << "written before the quiet period";
    // 3.2 seconds after the last Set the period is over, and each key is posted once.
    RunFrameTime(700);
    ASSERT_TRUE(WaitForRequests(Service(), "POST", "InGameFlags", 2));
    // Leaves time for a surplus third post to arrive, which the exact count would then catch.
    RunFrameTime(200);
    auto posts = Service().Requests("POST", "InGameFlags");
    ASSERT_EQ(posts.size(), 2u);
    // Collected by key, because the order in which the two posts arrive doesn't matter. Coins must
    // carry 7; the 5 was never sent.
    std::map<int, int> sent;
    for (const auto& post : posts)
        sent[json::parse(post.Body)["Key"]] = json::parse(post.Body)["Value"];
    EXPECT_EQ(sent, (std::map<int, int>{{1, 7}, {6000, 2}}));
    store->Delete();
}

TEST_F(StoresTest, AFlagStoreThatDidNotLoadPostsNothing) {
    // The load fails, yet Initialise still ends and the store works in memory. It must not post,
    // since it doesn't know what it would overwrite.
    Service().ScriptStatuses("GET InGameFlags", {500});
    struct Three : LanguageSource {
        std::optional<int32_t> InterfaceLanguage() override { return 3; }
    };
    LanguageSource::Install(std::make_shared<Three>());
    auto store = New<InGameFlagStore>(Shared);
    ASSERT_TRUE(RunRoutine(store.Get(), &InGameFlagStore::Initialise));
    // The language has been read by now, and the source is static, so it is taken out before
    // anything else can fail.
    LanguageSource::Install(nullptr);
    store->Set(InGameFlags::Coins, 0);
    RunFrameTime(3500);
    // The fallback -1 tells a stored 0 from a missing flag.
    EXPECT_EQ(store->GetValue(InGameFlags::Coins, -1), 0);
    EXPECT_EQ(store->GetValue(InGameFlags::UiLanguage, -1), 3);
    EXPECT_TRUE(Service().Requests("POST", "InGameFlags").empty());
    store->Delete();
}

TEST_F(StoresTest, PendingWritesAreFlushedOnQuitAndDieWithTheirStore) {
    auto store = New<InGameFlagStore>(Shared);
    ASSERT_TRUE(RunRoutine(store.Get(), &InGameFlagStore::Initialise));
    store->Set(InGameFlags::Coins, 9);
    // Flush sends the pending value at once and ends when it is through, with no need to let the
    // quiet period pass.
    auto flushed = store->Flush();
    ASSERT_TRUE(RunUntilDeleted(flushed));
    EXPECT_EQ(Service().Requests("POST", "InGameFlags").size(), 1u);

    store->Set(InGameFlags::Walls, 4);
    store->Delete(); // the account was replaced
    // Long enough for the write of Walls to fall due. The count stays at one because deleting the
    // store dropped it.
    RunFrameTime(3500);
    EXPECT_EQ(Service().Requests("POST", "InGameFlags").size(), 1u);
}

TEST_F(StoresTest, LearningDataLoadsPagesAndKeepsOneEntryPerElement) {
    {
        // The inner block gives the lock back before the store asks the service for these records.
        std::lock_guard lock(Service().RecordsLock());
        auto& list = Service().Records()["TrackedElement"];
        // Even numbers get category 0 and odd ones category 1, so word-4 exists in one category
        // and not in the other.
        for (int i = 0; i < 250; ++i)
            list.push_back({{"Category", i % 2},
                            {"Key", "word-" + std::to_string(i)},
                            {"Results", {true, false, true}}});
    }
    auto store = New<LearningData>(Shared);
    ASSERT_TRUE(RunRoutine(store.Get(), &LearningData::Initialise));
    auto gets = Service().Requests("GET", "TrackedElement/");
    // 250 elements come as pages 0, 1 and 2; the store must neither stop early nor ask for a
    // fourth.
    ASSERT_EQ(gets.size(), 3u);
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(gets[size_t(page)].Query["page"], std::to_string(page));
    EXPECT_EQ(store->GetAll().size(), 250u);
    // The points here equal the number of true results: true, false, true gives 2.
    EXPECT_EQ(store->Get("word-4", LearningCategory::ReadUnderstandWord)->Points, 2);
    EXPECT_FALSE(store->Get("word-4", LearningCategory::ListenUnderstandWord));

    // Two saves of one element in flight together leave one entry, the newest.
    auto root = New<Tech::Flow::Transient>("saves");
    // Both saves are started before either is waited for, so they overlap. The lambdas hold a
    // reference to the store, which keeps it alive while they run.
    auto a = root->NewCoroutine(
        [store] { return store->SaveResult({"word-4", LearningCategory::ReadUnderstandWord, true}, false); });
    auto b = root->NewCoroutine(
        [store] { return store->SaveResult({"word-4", LearningCategory::ReadUnderstandWord, true}, false); });
    ASSERT_TRUE(RunUntilDeleted(a));
    ASSERT_TRUE(RunUntilDeleted(b));
    int entries = 0;
    for (const auto& entry : store->Entries())
        entries += entry.Key == "word-4" && entry.Category == LearningCategory::ReadUnderstandWord;
    EXPECT_EQ(entries, 1);
    // The two loaded points plus one for each save make 4, so neither of the overlapping answers
    // was lost.
    EXPECT_EQ(store->Get("word-4", LearningCategory::ReadUnderstandWord)->Points, 4);

    Service().ScriptStatuses("POST TrackedElement/", {500});
    auto failed = root->NewCoroutine(
        [store] { return store->SaveResult({"word-4", LearningCategory::ReadUnderstandWord, true}, false); });
    ASSERT_TRUE(RunUntilDeleted(failed));
    // The refused save must leave no trace: still 4, not 5.
    EXPECT_EQ(store->Get("word-4", LearningCategory::ReadUnderstandWord)->Points, 4);
    root->Delete();
    store->Delete();
}

TEST_F(StoresTest, APupilListOf250LoadsAsThreePages) {
    auto cls = Orvane::Wrenfold::Classroom::API::Models::Shared::Class{};
    cls.Id = Orvane::Wrenfold::API::Models::Shared::Guid::New();
    cls.Name = "Owls";
    {
        std::lock_guard lock(Service().RecordsLock());
        auto& entry = Service().Records()["classes"][cls.Id.ToString()];
        // The store gets its class through the constructor, so the service's own Class record can
        // stay null here.
        entry = {{"Class", nullptr}, {"Enrollment", json::array()}, {"History", json::array()}};
        for (int i = 0; i < 250; ++i)
            entry["Enrollment"].push_back(Student(i));
        // The lessons are added oldest first, on the 1st, 2nd and 3rd, so that the order of the
        // loaded history can be told from the order of the records.
        for (int i = 0; i < 3; ++i)
            entry["History"].push_back({{"Id", Orvane::Wrenfold::API::Models::Shared::Guid::New().ToString()},
                                        {"StartedAt", "2026-01-0" + std::to_string(i + 1) + "T10:00:00Z"}});
    }
    auto store = New<ClassStore>(Shared, cls);
    ASSERT_TRUE(RunRoutine(store.Get(), &ClassStore::Initialise));
    auto pages = Service().Requests("GET", "classes/" + cls.Id.ToString() + "/Enrollment");
    // At 100 pupils a page, 250 make two full pages and one of 50.
    ASSERT_EQ(pages.size(), 3u);
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(pages[size_t(page)].Query["page"], std::to_string(page));
        EXPECT_EQ(pages[size_t(page)].Query["pageSize"], "100");
        EXPECT_EQ(pages[size_t(page)].Query["sortField"], "FullName");
    }
    ASSERT_EQ(store->Enrollment().size(), 250u);
    // The last pupil at the last index shows that the pages were joined in order with none missing
    // or doubled.
    EXPECT_EQ(store->Enrollment()[249].Name, "Pupil 249");
    ASSERT_EQ(store->RecentHistory().size(), 3u);
    // The newest lesson comes first, although it was added last.
    EXPECT_EQ(store->RecentHistory()[0].StartedAt->ToString(), "2026-01-03T10:00:00Z");
    store->Delete();
}

TEST_F(StoresTest, APupilsSignInIsAskedWithItsKeyAndAClassWithoutAnAccountHasNone) {
    auto cls = Orvane::Wrenfold::Classroom::API::Models::Shared::Class{};
    cls.Id = Orvane::Wrenfold::API::Models::Shared::Guid::New();
    const auto pupil = Orvane::Wrenfold::API::Models::Shared::Guid::New();
    {
        std::lock_guard lock(Service().RecordsLock());
        Service().Records()["students"][pupil.ToString()] = {
            {"Id", pupil.ToString()}, {"Name", "Anna"}, {"UserName", "anna.owls"}, {"PassKey", "kite-7"}};
    }
    // Initialise isn't run: asking for a pupil's account doesn't depend on the class being loaded.
    auto store = New<ClassStore>(Shared, cls);
    auto reply = store->GetStudentAccount(pupil);
    ASSERT_TRUE(RunUntilDeleted(reply));
    // The reply has ended but is still referenced, so its value can be read.
    ASSERT_TRUE(reply->Value().Success());
    EXPECT_EQ(reply->Value().Result->UserName, "anna.owls");
    EXPECT_EQ(reply->Value().Result->PassKey, "kite-7");
    auto asked = Service().Requests("GET", "students/" + pupil.ToString());
    ASSERT_EQ(asked.size(), 1u);
    // The service is sent the capitalised word, so a lower-case "true" would fail here.
    EXPECT_EQ(asked[0].Query["withPassKey"], "True");

    // A pupil the service does not know, and a class kept without an account, give none.
    auto unknown = store->GetStudentAccount(Orvane::Wrenfold::API::Models::Shared::Guid::New());
    ASSERT_TRUE(RunUntilDeleted(unknown));
    // Accepts a failed reply as well as a successful one without a result; a caller has to check
    // both before using the account.
    EXPECT_FALSE(unknown->Value().Success() && unknown->Value().Result);
    auto offline = New<ClassStoreOffline>();
    auto none = offline->GetStudentAccount(pupil);
    // Without an account there is nothing to wait for: the reply has ended when it is returned.
    ASSERT_TRUE(none->IsDeleted());
    EXPECT_FALSE(none->Value().Success());
    store->Delete();
    offline->Delete();
}

TEST_F(StoresTest, StickersAndStoriesReplaceByKeyAndPostOnlyWhenLoaded) {
    auto stickers = New<StickerbookEntryStore>(Shared);
    ASSERT_TRUE(RunRoutine(stickers.Get(), &StickerbookEntryStore::Initialise));
    stickers->Save({"star", 1, 2, 0.5f, 0.25f, 3});
    stickers->Save({"moon", 1, 2, 0, 0, 1});
    stickers->Save({"star", 2, 2, 0.5f, 0.25f, 3});
    // Three saves leave two entries. The second star replaced the first in its old place, so it is
    // still at index 0.
    ASSERT_EQ(stickers->StickerbookEntries().size(), 2u);
    EXPECT_EQ(stickers->StickerbookEntries()[0].Progression, 2);
    // Every save is posted, unlike the flags, where only the last value of a key goes out.
    ASSERT_TRUE(WaitForRequests(Service(), "POST", "StickerbookEntries", 3));

    Service().ScriptStatuses("GET StoryThreads", {503});
    auto stories = New<StoryThreadStore>(Shared);
    ASSERT_TRUE(RunRoutine(stories.Get(), &StoryThreadStore::Initialise));
    EXPECT_TRUE(stories->StoryThreads().empty());
    // The list couldn't be loaded, so this change must not reach the service.
    stories->StoryPointChanged({{}, {}, Orvane::Wrenfold::Shared::StoryState::Finished});
    RunFrameTime(100);
    EXPECT_TRUE(Service().Requests("POST", "StoryThreads").empty());
    stickers->Delete();
    stories->Delete();
}

TEST_F(StoresTest, SwitchingBackToAClassReusesItsStore) {
    auto service = New<ClassroomService>(Shared, LocationData{});
    auto make = [](const char* name) {
        Orvane::Wrenfold::Classroom::API::Models::Shared::Class cls;
        cls.Id = Orvane::Wrenfold::API::Models::Shared::Guid::New();
        cls.Name = name;
        return cls;
    };
    auto a = make("Owls"), b = make("Foxes");
    {
        std::lock_guard lock(Service().RecordsLock());
        auto& history = Service().Records()["classes"][a.Id.ToString()]["History"];
        // Only the first class gets a long history, more than one page, so that there is something
        // left to load after the switch.
        for (int i = 0; i < 250; ++i)
            history.push_back({{"Id", Orvane::Wrenfold::API::Models::Shared::Guid::New().ToString()}});
        Service().Records()["classes"][a.Id.ToString()]["Enrollment"] = json::array();
    }
    ASSERT_TRUE(RunUntilDeleted(service->SwitchClass(a)));
    ASSERT_TRUE(RunUntilDeleted(service->SwitchClass(b)));
    Service().ClearRequests();
    // The store made for the first switch is used again, so the routine has ended on return. The
    // check for no requests comes before the next frame, because loading further history may send
    // some.
    EXPECT_TRUE(service->SwitchClass(a)->IsDeleted());
    EXPECT_EQ(service->SelectedClass->Class().Name, "Owls");
    EXPECT_TRUE(Service().Requests().empty());
    // The first history page came with the store; pages 1 and 2 follow in the background.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Bounded by real time, so history that never arrives fails the count below instead of hanging
    // the test.
    while (service->SelectedClass->RecentHistory().size() < 250 &&
           std::chrono::steady_clock::now() < deadline)
        Frame();
    EXPECT_EQ(service->SelectedClass->RecentHistory().size(), 250u);
    service->Delete();
}

TEST_F(StoresTest, QuittingWaitsForThePendingWrites) {
    Client::BuildManifest manifest;
    manifest.ServerAddress = Service().BaseAddress();
    Fernwick::SetBuildManifest(manifest);
    auto initialise = Fernwick::Initialise(Endpoint::OrvaneWorld);
    ASSERT_TRUE(RunUntilDone(initialise));
    auto* world = Fernwick::WorldService();
    // The stores of a signed-in child, sharing this test's client.
    world->FlagStore = world->SetDependant(New<InGameFlagStore>(Shared));
    // The service holds the store under a base type. The cast is right because the store was
    // created as this type just above.
    ASSERT_TRUE(
        RunRoutine(static_cast<InGameFlagStore*>(world->FlagStore.Get()), &InGameFlagStore::Initialise));
    world->FlagStore->Set(InGameFlags::Coins, 41);
    // No frames are run here, although the value is still in its quiet period. The call must not
    // return until the post has arrived, as the requests are counted right after it.
    Fernwick::FlushBeforeQuit();
    auto posts = Service().Requests("POST", "InGameFlags");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(json::parse(posts[0].Body)["Value"], 41);
}

TEST_F(StoresTest, TheAvatarIsALookInTheGameAndOutfitKeysOnTheWire) {
    using Orvane::Wrenfold::API::Models::Shared::Avatar;
    using Orvane::Wrenfold::World::API::Models::Shared::WorldUser;
    Avatar record;
    record.Name = "Robin";
    record.Gender = Orvane::Wrenfold::Shared::Gender::Boy;
    record.SelectedGender = true;
    record.Hat = "B-Hat-CapRed";
    // A key that can't be found must not fail the load or disturb the other garments.
    record.Top = "a garment the catalogue never had";
    auto account = std::make_shared<std::optional<WorldUser>>(WorldUser{});
    (*account)->FullName = "Robin Hood";
    // The store shares the account record and takes the full name from it; the avatar record has
    // only the name in the game.
    AvatarData store(Shared, account);
    store.Initialise(record);
    // A reference into the store, while the copy made from it below can be changed without
    // touching the store before Save.
    const auto& look = store.StudentData();
    EXPECT_EQ(look.Name, "Robin");
    EXPECT_TRUE(look.GenderDidSelect);
    ASSERT_NE(CharacterCustomization::OutfitData::GetDataByKey(look.Hat), nullptr);
    EXPECT_EQ(CharacterCustomization::OutfitData::GetDataByKey(look.Hat)->Type, "CapRed");
    EXPECT_TRUE(look.Top.Empty()) << "an unknown key leaves its slot empty";
    EXPECT_EQ(store.ToString(), "Robin, Boy, True");

    auto changed = look;
    changed.Name = "Robin the Brave";
    changed.Top = CharacterCustomization::OutfitData::GetDefault(changed.Gender,
                                                                 CharacterCustomization::OutfitSlot::Top)
                      .Object;
    // Save changes the look in memory and posts it, turning the garments back into their outfit
    // keys.
    store.Save(changed);
    ASSERT_TRUE(WaitForRequests(Service(), "POST", "Avatars", 1));
    auto sent = json::parse(Service().Requests("POST", "Avatars")[0].Body);
    EXPECT_EQ(sent["Name"], "Robin the Brave");
    EXPECT_EQ(sent["Fullname"], "Robin Hood");
    // The hat wasn't touched, so its key must come back just as it was loaded.
    EXPECT_EQ(sent["Hat"], "B-Hat-CapRed");
    EXPECT_EQ(sent["Top"], CharacterCustomization::OutfitData::GetDataByKey(changed.Top)->OutfitKey());
    EXPECT_TRUE(sent["Extras"].is_null());
    EXPECT_EQ(store.StudentData().Name, "Robin the Brave");

    // With no record the look is the default one, dressed in its gender's default garments.
    store.Initialise(std::nullopt);
    // This second Initialise also replaces the look saved above, so nothing of the earlier outfit
    // is needed for the slots to be filled.
    EXPECT_FALSE(store.StudentData().Top.Empty());
    EXPECT_FALSE(store.StudentData().Hair.Empty());
}
