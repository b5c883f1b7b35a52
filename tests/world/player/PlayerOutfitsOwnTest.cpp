// Which outfits the child owns: a fresh account gets the free ones, what is offered to buy or as
// a reward fits the child, and a purchase signed in survives a relaunch.
#include "world/player/PlayerOutfitsOwn.h"

#include "../../services/client/ClientFixture.h"
#include "services/accounts/WorldStores.h"
#include "support/avatar/OutfitCatalogue.h"
#include "support/stand-in/StandInService.h"

#include "framework/flow/Flow.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <set>

using namespace Client::Physicals;
using Client::CharacterCustomization::Gender;
using Client::CharacterCustomization::OutfitData;

namespace {

/// Suits: M male, F female, B both. Categories as the wardrobe's shelves.
std::string Catalogue(const std::vector<std::tuple<std::string, std::string, std::string, int>>& items) {
    nlohmann::json outfits = nlohmann::json::array();
    for (const auto& [type, category, suit, cost] : items)
        outfits.push_back({{"Asset", "Outfits." + type},
                           {"Type", type},
                           {"Category", category},
                           {"Suit", suit == "M"   ? "Male"
                                    : suit == "F" ? "Female"
                                                  : "Both"},
                           {"Cost", cost}});
    return nlohmann::json{{"Outfits", outfits}}.dump();
}

class OwnedOutfitsTest : public testing::Test {
protected:
    void SetUp() override {
        OutfitData::Load(Catalogue({{"HairShort", "Hair", "M", 0},
                                    {"HairBob", "Hair", "F", 0},
                                    {"Crown", "Hat", "B", 5},
                                    {"BoyShirt", "BoyTops", "M", 10},
                                    {"GirlDress", "GirlTops", "F", 30},
                                    {"Sneakers", "BoyShoes", "B", 20}}));
        Store = Engine::New<Tech::Fernwick::OwnedOutfitsOffline>();
        PlayerOutfitsOwn::SetGenderSource([this] { return PlayerGender; });
    }
    void TearDown() override {
        PlayerOutfitsOwn::SetGenderSource(nullptr);
        PlayerOutfitsOwn::Reset();
        Store->Delete();
        Engine::Object::FreePending();
        // The other tests of this program dress figures from the real catalogue.
        Wrenfold::Testing::LoadOutfitCatalogue();
    }

    std::set<std::string> Owned() const { return Store->OutfitsOwned(); }

    Engine::Ref<Tech::Fernwick::OwnedOutfitsOffline> Store;
    Gender PlayerGender = Gender::Girl;
};

} // namespace

TEST_F(OwnedOutfitsTest, AFreshAccountOwnsTheFreeOutfitsAndAnAccountThatOwnsSomethingIsLeftAlone) {
    PlayerOutfitsOwn::Initialize(*Store);
    ASSERT_NE(PlayerOutfitsOwn::Instance(), nullptr);
    EXPECT_EQ(Owned(), (std::set<std::string>{"M-Hair-HairShort", "F-Hair-HairBob"}));
    auto& owned = *PlayerOutfitsOwn::Instance();
    EXPECT_TRUE(owned["Outfits.HairBob"]);
    EXPECT_FALSE(owned["Outfits.GirlDress"]);
    EXPECT_FALSE(owned["Outfits.NoSuchThing"]) << "a name the catalogue lacks reads as not owned";

    auto second = Engine::New<Tech::Fernwick::OwnedOutfitsOffline>();
    second->RegisterAsOwned("F-GirlTops-GirlDress");
    PlayerOutfitsOwn::Initialize(*second);
    EXPECT_EQ(second->OutfitsOwned(), (std::set<std::string>{"F-GirlTops-GirlDress"}));
    PlayerOutfitsOwn::Reset();
    second->Delete();
}

TEST_F(OwnedOutfitsTest, ChangingOwnershipRecordsByKeyAndIgnoresUnknownNames) {
    auto owned = PlayerOutfitsOwn::Create(*Store);
    owned->ChangeOwnership("Outfits.GirlDress", true);
    EXPECT_TRUE(owned->IsOwned("Outfits.GirlDress"));
    EXPECT_TRUE(Owned().contains("F-GirlTops-GirlDress"));
    owned->ChangeOwnership("Outfits.GirlDress", false);
    EXPECT_FALSE(owned->IsOwned("Outfits.GirlDress"));
    auto before = Owned();
    owned->ChangeOwnership("Outfits.NoSuchThing", true);
    EXPECT_EQ(Owned(), before);

    PlayerOutfitsOwn::Initialize(*Store);
    PlayerOutfitsOwn::ResetForDebugging();
    EXPECT_TRUE(Owned().empty());
}

TEST_F(OwnedOutfitsTest, WhatCanBeBoughtDependsOnBudgetPriceOwnershipAndSuit) {
    auto owned = PlayerOutfitsOwn::Create(*Store);
    struct Case {
        int32_t Budget;
        bool Expected;
    };
    for (auto [budget, expected] : {Case{0, false}, Case{4, false}, Case{5, true}, Case{100, true}})
        EXPECT_EQ(owned->CanPurchaseSomething(budget), expected) << "budget " << budget;

    struct Offer {
        std::string Name;
        Gender Child;
        bool Expected;
    };
    for (const auto& [name, child, expected] : std::vector<Offer>{
             {"Outfits.Crown", Gender::Girl, false},   // hats are never on offer
             {"Outfits.HairBob", Gender::Girl, false}, // free
             {"Outfits.GirlDress", Gender::Girl, true},
             {"Outfits.GirlDress", Gender::Boy, false},
             {"Outfits.BoyShirt", Gender::Girl, false},
             {"Outfits.BoyShirt", Gender::Boy, true},
             {"Outfits.Sneakers", Gender::Girl, true},
             {"Outfits.Sneakers", Gender::Boy, true},
         }) {
        PlayerGender = child;
        EXPECT_EQ(owned->IsItemAvailableToBuy(*OutfitData::GetDataByObjectName(name)), expected)
            << name << (child == Gender::Boy ? " for a boy" : " for a girl");
    }

    PlayerGender = Gender::Girl;
    owned->ChangeOwnership("Outfits.GirlDress", true);
    owned->ChangeOwnership("Outfits.Sneakers", true);
    EXPECT_FALSE(owned->AreItemsAvailableToBuy()) << "a girl who owns the dress and shoes has nothing left";
    PlayerGender = Gender::Boy;
    EXPECT_TRUE(owned->AreItemsAvailableToBuy());
}

TEST_F(OwnedOutfitsTest, ARandomRewardIsOneOfTheTenCheapestAvailable) {
    std::vector<std::tuple<std::string, std::string, std::string, int>> items;
    for (int i = 0; i < 20; ++i)
        items.emplace_back("Top" + std::to_string(i), "GirlTops", "F", 100 - i * 5);
    items.emplace_back("Crown", "Hat", "B", 1);
    OutfitData::Load(Catalogue(items));
    auto owned = PlayerOutfitsOwn::Create(*Store);
    std::set<std::string> drawn;
    for (int i = 0; i < 400; ++i) {
        const auto& outfit = owned->GetRandomOutfit();
        EXPECT_LE(outfit.Cost, 55) << outfit.Type << " is not among the ten cheapest";
        drawn.insert(outfit.Type);
    }
    EXPECT_EQ(drawn.size(), 10u);

    OutfitData::Load(
        Catalogue({{"A", "GirlTops", "F", 3}, {"B", "GirlTops", "F", 2}, {"C", "GirlTops", "B", 9}}));
    drawn.clear();
    for (int i = 0; i < 200; ++i)
        drawn.insert(owned->GetRandomOutfit().Type);
    EXPECT_EQ(drawn, (std::set<std::string>{"A", "B", "C"}));

    owned->ChangeOwnership("Outfits.A", true);
    owned->ChangeOwnership("Outfits.B", true);
    owned->ChangeOwnership("Outfits.C", true);
    EXPECT_THROW(owned->GetRandomOutfit(), std::exception) << "nothing to draw is an error, not a guess";
}

namespace {

class OwnedOutfitsOnline : public OwnedOutfitsTest {
protected:
    void SetUp() override {
        OwnedOutfitsTest::SetUp();
        Tech::Fernwick::HttpTransport::SetTrustedRoots(Certificates.AuthorityFile());
        Service = std::make_unique<Wrenfold::Testing::StandInService>(Certificates);
        Token = Wrenfold::Testing::MakeToken(
            {{"sub", "child-1"}, {"exp", Wrenfold::Testing::SecondsFromNow(3600)}});
        Service->RequireBearer(Token);
    }

    static void Pump() {
        Tech::Fernwick::MainThreadQueue::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Tech::Flow::Transient::StepAll();
        Engine::Object::FreePending();
    }

    static bool Until(const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done(); ++i)
            Pump();
        return done();
    }

    /// What a launch makes: a client signed in as the child and the account's loaded store.
    Engine::Ref<Tech::Fernwick::OwnedOutfits> Launch() {
        auto tokens = std::make_shared<Wrenfold::Testing::MemoryStore>();
        tokens->Access = Token;
        auto client = std::make_shared<Tech::Fernwick::SecuredHttpClient>(
            Tech::Fernwick::Configuration::GetConfiguration(Tech::Fernwick::Endpoint::OrvaneWorld,
                                                            Service->BaseAddress(), "", true, false),
            tokens, std::make_unique<Wrenfold::Testing::FakeOidc>());
        auto store = Engine::New<Tech::Fernwick::OwnedOutfits>(client);
        auto root = Engine::New<Tech::Flow::Transient>("launch");
        auto load = root->NewCoroutine(&Tech::Fernwick::OwnedOutfits::Initialise, store.Get());
        EXPECT_TRUE(Until([&] { return load->IsDeleted(); }));
        root->Delete();
        return store;
    }

    Wrenfold::Testing::TestCertificates Certificates;
    std::unique_ptr<Wrenfold::Testing::StandInService> Service;
    std::string Token;
};

} // namespace

TEST_F(OwnedOutfitsOnline, ABoughtOutfitIsStillOwnedAfterARelaunch) {
    auto first = Launch();
    PlayerOutfitsOwn::Initialize(*first);
    PlayerOutfitsOwn::Instance()->ChangeOwnership("Outfits.GirlDress", true);
    ASSERT_TRUE(Until([&] { return Service->Requests("POST", "Outfits/").size() >= 3; }))
        << "the two free outfits and the dress are posted";
    first->Delete();
    PlayerOutfitsOwn::Reset();

    auto second = Launch();
    PlayerOutfitsOwn::Initialize(*second);
    size_t posted = Service->Requests("POST", "Outfits/").size();
    EXPECT_TRUE((*PlayerOutfitsOwn::Instance())["Outfits.GirlDress"]);
    EXPECT_TRUE((*PlayerOutfitsOwn::Instance())["Outfits.HairBob"]);
    EXPECT_FALSE((*PlayerOutfitsOwn::Instance())["Outfits.BoyShirt"]);
    EXPECT_EQ(Service->Requests("POST", "Outfits/").size(), posted)
        << "an account that owns things gets nothing free again";
    PlayerOutfitsOwn::Reset();
    second->Delete();
}
