#include "world/treasurehunt/TreasureHuntController.h"

#include "rewards/RewardServices.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

using namespace Client::TreasureHunt;
using Engine::New;
using Engine::Ref;
using Orvane::Curriculum::Data::Objects::CurriculumWord;
using Tech::Fernwick::InGameFlags;

namespace Data = Orvane::Curriculum::Data;

namespace {

Ref<CurriculumWord> WordWith(const char* text) {
    Data::Documents::CurriculumWordDocument document;
    document.Text->SetValue(Data::TeachingCulture::EnglishUk, text);
    auto word = New<CurriculumWord>();
    word->ID = text;
    word->Initialize(document, Data::TeachingCulture::EnglishUk);
    return word;
}

/// The coins go to the store the test holds now.
struct CoinStore : Client::Rewards::RewardStores {
    Ref<Tech::Fernwick::InGameFlagMemoryStore>* flags = nullptr;
    Ref<Tech::Fernwick::IInGameFlagStore> Flags() override { return *flags; }
};

/// The hunt's sources as the test sets them, whatever store the test holds now; the real day
/// when the test asks for it.
struct Sources : TreasureHuntSources {
    Ref<Tech::Fernwick::InGameFlagMemoryStore>* flags = nullptr;
    std::vector<Ref<CurriculumWord>>* words = nullptr;
    int32_t* today = nullptr;
    Ref<Tech::Fernwick::IInGameFlagStore> Flags() override { return *flags; }
    std::vector<Ref<CurriculumWord>> LevelWords() override { return *words; }
    int32_t DayOfTheYear() override { return today ? *today : TreasureHuntSources::DayOfTheYear(); }
};

class TreasureHuntTest : public testing::Test {
protected:
    Ref<Tech::Fernwick::InGameFlagMemoryStore> flags = New<Tech::Fernwick::InGameFlagMemoryStore>();
    std::vector<Ref<CurriculumWord>> words;
    int32_t today = 40;
    std::shared_ptr<Sources> sources = std::make_shared<Sources>();

    void SetUp() override {
        sources->flags = &flags;
        sources->words = &words;
        sources->today = &today;
        TreasureHuntSources::Install(sources);
        auto coins = std::make_shared<CoinStore>();
        coins->flags = &flags;
        Client::Rewards::RewardStores::Install(coins);
    }
    void TearDown() override {
        TreasureHuntController::Deinitialise();
        TreasureHuntSources::Install(nullptr);
        Client::Rewards::RewardStores::Install(nullptr);
    }
    int32_t Flag(InGameFlags key) const { return flags->GetValue(key, -99); }
    int32_t Coins() const { return flags->GetValue(InGameFlags::Coins, 0); }
    /// A new run of the app: the controller at the world's entry, then the hub entered.
    TreasureHuntController& EnterWorld() {
        TreasureHuntController::Initialize();
        auto& controller = *TreasureHuntController::Instance();
        controller.EnteredArea(Client::Areas::AreaNames::World, New<AreaData::WorldTreasureHuntAreaData>());
        return controller;
    }
    /// Picks up every lying letter, in word order, and brings them to the chest.
    static void BringAll(TreasureHunt& hunt) {
        for (const auto& letter : std::vector(hunt.CollectableLetters()))
            hunt.CollectedLetter(letter);
        hunt.SubmitLetters();
    }
};

TEST_F(TreasureHuntTest, ANewHuntTakesAShortWordAndStoresIt) {
    words = {WordWith("elephant"), WordWith("ice"), WordWith("hot dog"), WordWith("dog")};
    words.erase(words.begin() + 1);
    auto& controller = EnterWorld();
    ASSERT_TRUE(controller.CurrentData());
    EXPECT_EQ(controller.CurrentData()->WordText(), "dog");
    EXPECT_EQ(Flag(InGameFlags::TH_DayOfTheYear), 40);
    std::vector<int32_t> stored;
    for (int i = 0; i < 5; ++i)
        stored.push_back(Flag(static_cast<InGameFlags>(8001 + i)));
    EXPECT_EQ(stored, (std::vector<int32_t>{100, 111, 103, -1, -1}));
    EXPECT_EQ(Flag(InGameFlags::TH_AreaChosenIndex), 0);
    // The chest stands at one of the hub's four places, stored once the hub is entered.
    ASSERT_TRUE(controller.CurrentHunt);
    EXPECT_GE(Flag(InGameFlags::TH_PositionIndex), 0);
    EXPECT_LT(Flag(InGameFlags::TH_PositionIndex), 4);
    EXPECT_TRUE(controller.CurrentHunt->ChestLocation());
    EXPECT_TRUE(controller.CurrentHunt->CanHunt);
}

TEST_F(TreasureHuntTest, TheHubOffersFourChestPlacesAndTenLetterPlaces) {
    AreaData::WorldTreasureHuntAreaData hub;
    ASSERT_EQ(hub.ChestLocations()->Objects.size(), 4u);
    ASSERT_EQ(hub.CollectableLocations()->Objects.size(), 10u);
    auto chest = hub.ChestLocations()->Objects[1]->Position();
    EXPECT_NEAR(chest.x, 24.18718f, 1e-4f);
    EXPECT_NEAR(chest.z, -17.65581f, 1e-4f);
    for (const auto& place : hub.CollectableLocations()->Objects)
        EXPECT_NEAR(place->Position().y, 0.56f, 1e-4f);
    auto first = hub.CollectableLocations()->Objects[0]->Position();
    EXPECT_NEAR(first.x, 5.17f, 1e-4f);
    EXPECT_NEAR(first.z, -5.27f, 1e-4f);
}

TEST_F(TreasureHuntTest, NoWordOfTheLevelFitsNoHunt) {
    words = {WordWith("elephant"), WordWith("hot dog")};
    auto& controller = EnterWorld();
    EXPECT_FALSE(controller.CurrentData());
    EXPECT_FALSE(controller.CurrentHunt);
    EXPECT_EQ(Flag(InGameFlags::TH_DayOfTheYear), -99);
}

TEST_F(TreasureHuntTest, TheWordsLettersLieAtDifferentPlacesAndCompletingPaysTenCoins) {
    words = {WordWith("cat")};
    auto& controller = EnterWorld();
    auto& hunt = *controller.CurrentHunt;
    // Before the word is shown nothing can be brought.
    hunt.SubmitLetters();
    EXPECT_EQ(hunt.SubmittedChars(), 0);
    hunt.ShowGuideWord();
    ASSERT_EQ(hunt.CollectableLetters().size(), 3u);
    std::set<std::tuple<float, float, float>> places;
    for (const auto& letter : hunt.CollectableLetters())
        places.insert({letter->Position.x, letter->Position.y, letter->Position.z});
    EXPECT_EQ(places.size(), 3u);
    EXPECT_EQ(controller.Debug->CollectableLetters.size(), 3u);

    // Tapping with nothing picked up submits nothing.
    hunt.SubmitLetters();
    EXPECT_EQ(hunt.SubmittedChars(), 0);
    EXPECT_EQ(Coins(), 0);

    hunt.CollectedLetter(hunt.CollectableLetters()[1]);
    hunt.SubmitLetters();
    EXPECT_EQ(Flag(InGameFlags::TH_SubmittedChar2), 'a');
    EXPECT_EQ(Flag(InGameFlags::TH_SubmittedChar1), 0);
    EXPECT_EQ(Coins(), 0);

    BringAll(hunt);
    EXPECT_TRUE(hunt.IsOpen());
    EXPECT_FALSE(hunt.CanHunt);
    EXPECT_TRUE(controller.CurrentData()->Completed);
    EXPECT_EQ(Coins(), 10);
    EXPECT_TRUE(controller.Debug->CollectableLetters.empty());
    hunt.SubmitLetters();
    EXPECT_EQ(Coins(), 10);
}

TEST_F(TreasureHuntTest, ARunLaterThatDayResumesAndAPaidHuntNeverPaysAgain) {
    words = {WordWith("apple"), WordWith("dog")};
    // Stored earlier today: apple, with letters 1 and 3 in the chest and the chest at place 2.
    flags->Set(InGameFlags::TH_DayOfTheYear, 40);
    flags->Set(InGameFlags::TH_AreaChosenIndex, 0);
    flags->Set(InGameFlags::TH_PositionIndex, 2);
    const char* apple = "apple";
    for (int i = 0; i < 5; ++i) {
        flags->Set(static_cast<InGameFlags>(8001 + i), static_cast<int32_t>(apple[i]));
        flags->Set(static_cast<InGameFlags>(8006 + i), 0);
    }
    flags->Set(InGameFlags::TH_SubmittedChar1, 'a');
    flags->Set(InGameFlags::TH_SubmittedChar3, 'p');

    auto& controller = EnterWorld();
    auto data = controller.CurrentData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->WordText(), "apple");
    EXPECT_EQ(data->NumberOfSubmittedChars(), 2);
    EXPECT_FALSE(data->Completed);
    EXPECT_EQ(data->PositionIndex, 2);

    auto& hunt = *controller.CurrentHunt;
    hunt.ShowGuideWord();
    // The letters already in the chest lie nowhere; the other p goes to the padlock still locked.
    ASSERT_EQ(hunt.CollectableLetters().size(), 3u);
    EXPECT_TRUE(hunt.IsRevealed(2));
    EXPECT_EQ(hunt.GetIndexOfUncollectedChar(U'p'), 1);
    BringAll(hunt);
    EXPECT_EQ(Coins(), 10);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Flag(static_cast<InGameFlags>(8006 + i)), static_cast<int32_t>(apple[i]));

    // The next run the same day finds it complete: the chest stands open and pays nothing.
    controller.LeftArea();
    auto& again = EnterWorld();
    ASSERT_TRUE(again.CurrentData());
    EXPECT_TRUE(again.CurrentData()->Completed);
    ASSERT_TRUE(again.CurrentHunt);
    EXPECT_TRUE(again.CurrentHunt->IsOpen());
    again.CurrentHunt->ShowGuideWord();
    BringAll(*again.CurrentHunt);
    EXPECT_EQ(Coins(), 10);
}

TEST_F(TreasureHuntTest, TheNextDayAndANewAccountDrawAFreshHunt) {
    words = {WordWith("dog")};
    auto& controller = EnterWorld();
    controller.CurrentHunt->ShowGuideWord();
    controller.CurrentHunt->CollectedLetter(controller.CurrentHunt->CollectableLetters()[0]);
    controller.CurrentHunt->SubmitLetters();
    EXPECT_EQ(Flag(InGameFlags::TH_SubmittedChar1), 'd');

    // A restart into another account the next day: nothing of the earlier hunt is kept.
    controller.LeftArea();
    flags = New<Tech::Fernwick::InGameFlagMemoryStore>();
    flags->Set(InGameFlags::TH_DayOfTheYear, 39);
    flags->Set(InGameFlags::TH_WordChar1, 'x');
    today = 41;
    words = {WordWith("cat")};
    auto& next = EnterWorld();
    ASSERT_TRUE(next.CurrentData());
    EXPECT_EQ(next.CurrentData()->WordText(), "cat");
    EXPECT_EQ(next.CurrentData()->NumberOfSubmittedChars(), 0);
    EXPECT_EQ(Flag(InGameFlags::TH_DayOfTheYear), 41);
    EXPECT_EQ(Flag(InGameFlags::TH_WordChar1), 'c');
    EXPECT_EQ(Flag(InGameFlags::TH_SubmittedChar1), 0);
    ASSERT_TRUE(next.CurrentHunt);

    // The developer reset forgets the stored hunt.
    next.Debug->ResetHuntData();
    EXPECT_EQ(Flag(InGameFlags::TH_DayOfTheYear), -1);
    EXPECT_EQ(Flag(InGameFlags::TH_WordChar1), -1);
}

TEST_F(TreasureHuntTest, TheHuntsDayIsTheDayOnTheAppsClock) {
    // The day that a stored hunt belongs to is read from the clock the rest of the app reads
    // (the one a test or the driver sets), on the device's calendar: here a UTC one.
    sources->today = nullptr;
    const char* zone = std::getenv("TZ");
    const std::string saved = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    tzset();
    using namespace std::chrono;
    for (auto [date, day] : {std::pair{2027y / March / 1, 60}, std::pair{2028y / March / 1, 61},
                             std::pair{2027y / December / 31, 365}}) {
        const auto morning = sys_days(date) + 1h;
        Engine::Clock::SetSources(nullptr, [morning] { return morning; });
        flags = New<Tech::Fernwick::InGameFlagMemoryStore>();
        words = {WordWith("dog")};
        EnterWorld();
        EXPECT_EQ(Flag(InGameFlags::TH_DayOfTheYear), day) << int(date.year());
        TreasureHuntController::Deinitialise();
    }
    Engine::Clock::ResetSources();
    zone ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
    tzset();
}

TEST_F(TreasureHuntTest, AnAreaWithoutEnoughPlacesAbandonsTheHunt) {
    words = {WordWith("dog")};
    TreasureHuntController::Initialize();
    auto& controller = *TreasureHuntController::Instance();
    controller.EnteredArea(Client::Areas::AreaNames::World, New<AreaData::DefaultTreasureHuntAreaData>());
    EXPECT_FALSE(controller.CurrentHunt);
    // Another area than the hunt's does nothing.
    controller.EnteredArea(Client::Areas::AreaNames::Bedroom, New<AreaData::WorldTreasureHuntAreaData>());
    EXPECT_FALSE(controller.CurrentHunt);
}

} // namespace
