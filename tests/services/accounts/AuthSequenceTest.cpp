/*
 * Drives the sign-in sequence from two sides: which endpoint a product leads to and what a
 * repeated start does, then how a reply reaches a phone browser that is waiting for it. The second
 * test installs a factory that hands its own fake client to the root, so the browser inside that
 * client is the one the replies must find. Replies come in through the static deep link event or
 * through the authentication behaviour.
 */
#include "AccountFixture.h"

#include "services/accounts/FernwickAuthSequence.h"
#include "services/auth/MobileBrowser.h"

#include <utility>

using namespace Tech::Fernwick;
using namespace Wrenfold::Testing;

namespace {

class PhoneBrowser : public Browser::MobileBrowser {
protected:
    // Opening nothing keeps Invoke pending until the test itself raises a reply.
    void Launch(const std::string&) override {}
};

class PhoneSignIn : public FakeOidc {
public:
    Browser::IBrowser* GetBrowser() override { return &Phone; }
    PhoneBrowser Phone;
};

} // namespace

TEST(FernwickAuthSequence, ChoosesTheEndpointAndStartsTheRootOnce) {
    EXPECT_EQ(Client::FernwickAuthSequence::GetFernwickEndpoint(Client::Product::WrenfoldWorld),
              Endpoint::OrvaneWorld);
    EXPECT_EQ(Client::FernwickAuthSequence::GetFernwickEndpoint(Client::Product::WrenfoldReports),
              Endpoint::OrvaneClassroom);

    auto sequence = Engine::New<Client::FernwickAuthSequence>();
    auto root = Engine::New<Tech::Flow::Transient>("test");
    ASSERT_TRUE(RunUntilDeleted(root->NewCoroutine(&Client::FernwickAuthSequence::Initialise, sequence.Get(),
                                                   Client::Product::WrenfoldWorld)));
    EXPECT_TRUE(sequence->Initialised());
    auto* first = Fernwick::WorldService();
    ASSERT_TRUE(first);
    ASSERT_TRUE(RunUntilDeleted(root->NewCoroutine(&Client::FernwickAuthSequence::Initialise, sequence.Get(),
                                                   Client::Product::WrenfoldTeacherPlatform)));
    // The second run asks for another product, so an unchanged service pointer shows that the
    // running service was kept.
    EXPECT_EQ(Fernwick::BaseService(), first) << "a second Initialise starts nothing";
    root->Delete();
}

TEST(FernwickAuthSequence, RepliesReachAnOpenPhoneBrowser) {
    auto* signIn = new PhoneSignIn;
    struct Clients : SignInClients {
        PhoneSignIn* signIn = nullptr;
        std::unique_ptr<IOidcClient> Create(const HttpConfiguration&) override {
            // The exchange passes ownership on once; a second call would return an empty pointer
            // instead of a second owner of the same client.
            return std::unique_ptr<IOidcClient>(std::exchange(signIn, nullptr));
        }
    };
    auto clients = std::make_shared<Clients>();
    clients->signIn = signIn;
    SignInClients::Install(clients);
    auto initialise = Fernwick::Initialise(Endpoint::OrvaneWorld);
    ASSERT_TRUE(RunUntilDone(initialise));
    SignInClients::Install(nullptr);
    auto sequence = Engine::New<Client::FernwickAuthSequence>();
    // Both sequences exist while the links are raised, and the pending call must still end with
    // one plain result.
    auto other = Engine::New<Client::FernwickAuthSequence>();

    Client::FernwickAuthSequence::DeepLinks().Raise("app://callback?code=early");
    auto pending = signIn->Phone.Invoke("https://id.test/authorize", "s");
    EXPECT_FALSE(pending.IsDone()) << "a reply before the browser opened is dropped";
    Client::FernwickAuthSequence::DeepLinks().Raise("app://callback?code=1");
    ASSERT_TRUE(pending.IsDone());
    EXPECT_EQ(pending.Result().Response, "app://callback?code=1");

    auto next = signIn->Phone.Invoke("https://id.test/authorize", "t");
    // A reply without a value also ends the wait, with an empty response, so the browser call
    // doesn't stay pending.
    Client::ClientAuthenticationBehaviour::Instance()->OnAuthReply(std::nullopt);
    ASSERT_TRUE(next.IsDone());
    EXPECT_EQ(next.Result().Response, "");
}
