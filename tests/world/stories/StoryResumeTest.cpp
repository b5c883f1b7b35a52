// A signed-in child's story is kept by the account service: after a relaunch (a new client, a new
// store and a fresh story) it resumes where the child left it.
#include "StoryFixture.h"

#include "world/stories/StoryThreadSync.h"

#include "../../services/client/ClientFixture.h"
#include "services/accounts/WorldStores.h"
#include "support/stand-in/StandInService.h"

using namespace Client::Stories;
using namespace Client::Stories::Testing;
using namespace Wrenfold::Testing;

namespace {

class StoryResume : public StoryFixture {
protected:
    void SetUp() override {
        StoryFixture::SetUp();
        Tech::Fernwick::HttpTransport::SetTrustedRoots(Certificates.AuthorityFile());
        Service = std::make_unique<StandInService>(Certificates);
        Token = MakeToken({{"sub", "child-1"}, {"exp", SecondsFromNow(3600)}});
        Service->RequireBearer(Token);
    }

    /// What a launch makes: a client signed in as the child and the account's loaded store.
    Engine::Ref<Tech::Fernwick::StoryThreadStore> Launch() {
        auto tokens = std::make_shared<MemoryStore>();
        tokens->Access = Token;
        auto client = std::make_shared<Tech::Fernwick::SecuredHttpClient>(
            Tech::Fernwick::Configuration::GetConfiguration(Tech::Fernwick::Endpoint::OrvaneWorld,
                                                            Service->BaseAddress(), "", true, false),
            tokens, std::make_unique<FakeOidc>());
        auto store = Engine::New<Tech::Fernwick::StoryThreadStore>(client);
        auto root = Engine::New<Tech::Flow::Transient>("launch");
        auto load = root->NewCoroutine(&Tech::Fernwick::StoryThreadStore::Initialise, store.Get());
        EXPECT_TRUE(FramesUntil(
            [&] {
                Tech::Fernwick::MainThreadQueue::Drain();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return load->IsDeleted();
            },
            5000));
        root->Delete();
        EXPECT_TRUE(store->Loaded());
        return store;
    }

    bool WaitForPosts(size_t count) {
        return FramesUntil(
            [&] {
                Tech::Fernwick::MainThreadQueue::Drain();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return Service->Requests("POST", "StoryThreads").size() >= count;
            },
            5000);
    }

    TestCertificates Certificates;
    std::unique_ptr<StandInService> Service;
    std::string Token;
};

} // namespace

TEST_F(StoryResume, ASignedInChildsStoryResumesAfterARelaunch) {
    auto first = Launch();
    StoryThreadSync::Initialize(*first);
    ASSERT_EQ(Story().CurrentStoryPoint(), Story().StoryPoints[0].Get()) << "a new account starts with Bud";
    ASSERT_TRUE(WaitForPosts(1));
    Story().CurrentStoryPoint()->Finish();
    Story().CurrentStoryPoint()->Finish();
    // Bud finished, Sally finished, Olly current: one record each, written as they changed.
    ASSERT_TRUE(WaitForPosts(5));
    for (int i = 0; i < 10; ++i)
        Frame();
    first->Delete();

    // The relaunch: nothing of the first run's story is left in memory.
    StoryThreads::Initialize();
    auto second = Launch();
    size_t posted = Service->Requests("POST", "StoryThreads").size();
    StoryThreadSync::Initialize(*second);
    ASSERT_NE(Story().CurrentStoryPoint(), nullptr);
    EXPECT_EQ(Story().CurrentStoryPoint(), Story().StoryPoints[2].Get());
    EXPECT_EQ(Story().StoryPoints[0]->State(), StoryState::Finished);
    EXPECT_EQ(Story().StoryPoints[1]->State(), StoryState::Finished);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(Service->Requests("POST", "StoryThreads").size(), posted) << "a resume writes nothing back";
    second->Delete();
}
