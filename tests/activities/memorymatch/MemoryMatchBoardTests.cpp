/*
 * Covers the rules of memory match from the choice of board to the cards on it. The level tests
 * share a static difficulty, which picks the board and the result and moves on when a run ends.
 * The board tests load one master card through a scope, clone it into pairs and hand those to a
 * grid or to the deck drawing. The fixture keeps a reference to every clone so that it can delete
 * them before the scope.
 */
#include "activities/memorymatch/Card.h"
#include "activities/memorymatch/MemoryMatchActivity.h"
#include "activities/memorymatch/MemoryMatchGame.h"
#include "activities/memorymatch/MemoryMatchGrid.h"
#include "activities/memorymatch/MemoryMatchLevel.h"

#include "ContentFixture.h"

#include "SoundKeys.h"
#include "layouts/MindfulnessMemoryVideoAndJigsaw.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Physical2DExtensions.h"
#include "framework/scene/Scope.h"

#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/FrameHelper.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Client::Activities::Activities2D::MemoryMatch;
using Level = MemoryMatchLevel::LevelData;
using Orvane::Wrenfold::Shared::AgeGroup;

TEST(MemoryMatchLessons, ALessonsWordListIsWhatTheClassroomsCheckAsksFor) {
    // A lesson's entry gives a plain word list, which the game plays; its own data kind is
    // only what a launcher builds.
    auto configuration = Engine::New<MemoryMatchActivityConfiguration>();
    EXPECT_EQ(configuration->LessonDataType(),
              std::type_index(typeid(Client::Activities::WordListActivityData)));
    EXPECT_EQ(configuration->ActivityDataType(), std::type_index(typeid(MemoryMatchActivityData)));
}

TEST(MemoryMatchLevels, TheBoardIsTheDifficultysOrTheLargestTheWordsFill) {
    struct Case {
        int difficulty, cards;
        std::optional<Level> board;
    } cases[] = {
        {1, 16, Level{2, 2, 4, 1}},
        {2, 16, Level{2, 3, 6, 3}},
        {3, 16, Level{2, 4, 8, 5}},
        {4, 16, Level{3, 4, 12, 10}},
        {3, 4, Level{2, 2, 4, 1}},
        {4, 10, Level{2, 4, 8, 5}},
        {4, 6, Level{2, 3, 6, 3}},
        {0, 16, Level{}},
        {5, 16, Level{}},
        // One word makes two cards: no board fits.
        {1, 2, std::nullopt},
        {3, 0, std::nullopt},
    };
    // The difficulty sets the largest board wanted and the card count can only shrink it:
    // difficulty 4 wants 12 cards, so with 10 it falls back to the board of 8. A difficulty
    // outside 1 to 4 gives a default level, whereas too few cards give no level at all.
    for (const auto& c : cases)
        EXPECT_EQ(MemoryMatchLevel::GetLevelData(c.difficulty, c.cards), c.board)
            << "difficulty " << c.difficulty << ", " << c.cards << " cards";
}

TEST(MemoryMatchLevels, ACleanRunRaisesTheDifficultyUpToTheLargestBoard) {
    // The difficulty is static and outlives a test, so it is reset before the first value is
    // checked.
    Engine::StaticReset::ResetAll();
    EXPECT_EQ(MemoryMatchLevel::Difficulty(), 1);
    // This one object serves the whole test: its results follow the difficulty at the time of the
    // call, not the one it was made under.
    MemoryMatchLevel eightWords(16);
    EXPECT_EQ(eightWords.GetResult(0), std::make_pair(1, 2));
    MemoryMatchLevel::RunEnded(0);
    EXPECT_EQ(MemoryMatchLevel::Difficulty(), 2);
    // The first number is the level's last field less the wrong pairs, the second that field plus
    // one. At difficulty 2 the field is 3, so one wrong pair gives 2 of 4.
    EXPECT_EQ(eightWords.GetResult(1), std::make_pair(2, 4));
    MemoryMatchLevel::RunEnded(1);
    EXPECT_EQ(MemoryMatchLevel::Difficulty(), 2) << "a wrong pair keeps the board";
    MemoryMatchLevel::MaximizeDificulty();
    EXPECT_EQ(eightWords.GetResult(0), std::make_pair(10, 11));
    MemoryMatchLevel::RunEnded(0);
    EXPECT_EQ(MemoryMatchLevel::Difficulty(), 4) << "kept at the largest board";
    // Three wrong pairs at the first board go below nothing, and give no coins.
    MemoryMatchLevel::SetDifficulty(1);
    EXPECT_EQ(eightWords.GetResult(3), std::make_pair(-2, 2));
    // Values above the range are brought down to the largest board, not refused.
    MemoryMatchLevel::SetDifficulty(9);
    EXPECT_EQ(MemoryMatchLevel::Difficulty(), 4);
    Engine::Ref<Tech::Flow::Transient> runtime = Engine::New<Tech::Flow::Transient>(std::string("runtime"));
    MemoryMatchLevel::ResetDifficulty(*runtime);
    EXPECT_EQ(MemoryMatchLevel::Difficulty(), 1);
    runtime->Delete();
}

TEST(MemoryMatchPreview, EachAgeGroupHasItsTimeAndAnyOtherGroupTheYoungests) {
    struct Case {
        AgeGroup group;
        float seconds;
    } cases[] = {{AgeGroup::None, 5},          {AgeGroup::AgeGroup1, 5}, {AgeGroup::AgeGroup2, 3},
                 {AgeGroup::AgeGroup3, 1},     {AgeGroup::AgeGroup4, 5}, {AgeGroup::All, 5},
                 {static_cast<AgeGroup>(3), 5}};
    for (const auto& c : cases)
        EXPECT_EQ(MemoryMatchActivity::PreviewTimeFor(c.group), c.seconds) << static_cast<int>(c.group);
}

/// A scope that loads one master card from the baked content.
class Table : public Tech::Vexel::Scope {
public:
    Engine::Ref<Physicals::Card> Master;

protected:
    void CreatePhysicals() override { Master = Engine::New<Physicals::Card>(*this); }
    bool ShouldShowLoadingIcon() const override { return false; }
};

class MemoryMatchBoard : public ::testing::Test {
protected:
    // The content, engine kinds and sounds are set up before the table is made, because making it
    // starts the load of the master card.
    void SetUp() override {
        ActivityTests::MountContent();
        Client::Testing::RegisterEngineKinds();
        Client::FMOD::RegisterSoundCatalogue();
        table = Engine::New<Table>();
        // Loading needs both finished assets and stepped flows, so each round waits for the store,
        // runs a frame and steps the transients. The limit of 120 rounds turns a stuck load into a
        // failed assertion instead of a hang.
        for (int i = 0; i < 120 && table->IsLoading(); ++i) {
            Engine::AssetStore::WaitIdle();
            Engine::Testing::Frame();
            Tech::Flow::Transient::StepAll();
        }
        ASSERT_FALSE(table->IsLoading());
    }
    void TearDown() override {
        // A test may leave cards already deleted, so those are skipped. The clones go before the
        // table that holds their master, and the pending objects are freed last.
        for (auto& card : dealt)
            if (!card->IsDeleted())
                card->Delete();
        table->Delete();
        Engine::Object::FreePending();
    }
    // Two copies share a PairID but each gets its own Guid, so Deal(2) gives the pair numbers 0,
    // 0, 1, 1. That is what lets a partner be told from the card itself.
    std::vector<Engine::Ref<Physicals::Card>> Deal(int pairs) {
        std::vector<Engine::Ref<Physicals::Card>> cards;
        for (int pair = 0; pair < pairs; ++pair)
            for (int copy = 0; copy < 2; ++copy) {
                auto card = table->Master->CloneInstantiate<Physicals::Card>();
                card->PairID = pair;
                card->Guid = Engine::Guid::New();
                cards.push_back(card);
                dealt.push_back(card);
            }
        return cards;
    }
    Engine::Ref<Table> table;
    std::vector<Engine::Ref<Physicals::Card>> dealt;
};

TEST_F(MemoryMatchBoard, CellsAreEqualAndCentredWithRowZeroAtTheTop) {
    MemoryMatchGrid grid(3, 4, Deal(6), 10);
    // The board is 10 units on each side: three columns are 10 / 3 wide and four rows 2.5 high.
    // The first centre is half a cell in from the corner, so y is 5 - 1.25 = 3.75.
    EXPECT_NEAR(grid.TargetXScale(), 10.0f / 3, 1e-5);
    EXPECT_NEAR(grid.TargetYScale(), 2.5f, 1e-5);
    auto first = grid.GetTargetPosition({0, 0});
    auto last = grid.GetTargetPosition({2, 3});
    EXPECT_NEAR(first.x, -3.333f, 1e-3);
    EXPECT_NEAR(first.y, 3.75f, 1e-3);
    EXPECT_NEAR(last.x, 3.333f, 1e-3);
    EXPECT_NEAR(last.y, -3.75f, 1e-3);
    // Every card got its own slot and the cell's size.
    std::set<std::pair<int, int>> slots;
    grid.ApplyToAll([&](Physicals::Card& card) { slots.insert({card.Coordinates.x, card.Coordinates.y}); });
    EXPECT_EQ(slots.size(), 12u);
}

TEST_F(MemoryMatchBoard, APairFoundLeavesTwoEmptySlotsAndPartnersAreFoundByPairAndIdentity) {
    MemoryMatchGrid grid(2, 2, Deal(2), 10);
    auto card = grid.GetCard({0, 0});
    auto partner = grid.GetPair(*card);
    ASSERT_TRUE(partner);
    EXPECT_EQ(partner->PairID, card->PairID);
    EXPECT_NE(partner, card);
    EXPECT_TRUE(Physicals::Card::IsPair(*card, *partner));
    EXPECT_FALSE(Physicals::Card::IsPair(*card, *card)) << "a card is not its own pair";
    grid.RemoveCard(*card);
    // Cards can be removed by reference or by coordinates, and both ways must empty the slot.
    grid.RemoveCard(partner->Coordinates);
    EXPECT_EQ(grid.RemainingCards(), 2);
    EXPECT_TRUE(grid.HasCards());
    auto all = grid.AllCards();
    EXPECT_EQ(all.size(), 4u);
    // Removed cards stay in the list as null, so its size remains 4 and callers must check each
    // entry.
    EXPECT_EQ(std::count(all.begin(), all.end(), nullptr), 2);
    // Asking for a partner that has left the board throws instead of giving null.
    EXPECT_THROW((void)grid.GetPair(*card), Engine::InvalidOperationError);
}

TEST_F(MemoryMatchBoard, OnlyTheTopOfTheDeckIsDrawnAndEachCardShowsAsItLeaves) {
    auto deck = Deal(3);
    for (auto& card : deck) {
        card->SetPosition(glm::vec3(0));
        Tech::Vexel::Physical2DExtensions::BringToFront(*card);
    }
    // Raised again: the top of the deck is not the last card made.
    Tech::Vexel::Physical2DExtensions::BringToFront(*deck[2]);
    // Reads whether each card's back is active, in the order of the deck vector and not of the
    // stacking.
    auto shown = [&] {
        std::vector<bool> drawn;
        for (auto& card : deck)
            drawn.push_back(Client::Layouts::Activities::MemoryMatch::Card::CardLayout(card->SceneNode())
                                .CardBackParent->ActiveInHierarchy());
        return drawn;
    };
    // From front to back the stack is now 2, 5, 4, 3, 1, 0, so only index 2 is drawn.
    MemoryMatchActivity::ShowTopOfDeck(deck);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false, false, false}));
    // A card that lies apart from the top one, or turned on it, is not hidden by it.
    deck[0]->SetPosition(glm::vec3(0.5f, 0, 0));
    deck[1]->SetRotation(10.0f);
    MemoryMatchActivity::ShowTopOfDeck(deck);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false, false, false}));
    deck[0]->SetPosition(glm::vec3(0));
    deck[1]->SetRotation(0.0f);
    // As the top card leaves, the highest of those left shows; the ones dealt stay shown.
    std::vector<Engine::Ref<Physicals::Card>> left(deck.begin(), deck.end());
    std::erase(left, deck[2]);
    MemoryMatchActivity::ShowTopOfDeck(left);
    // Index 5 is the highest left. Index 2 is no longer in the list, so its back is left as it
    // was, while 0 and 1 are hidden again since they lie squarely under the top card.
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false, false, true}));
    // The cards leave in stacking order, each uncovering the next, until only index 0 is left.
    for (auto& card : {deck[5], deck[4], deck[3], deck[1]}) {
        std::erase(left, card);
        MemoryMatchActivity::ShowTopOfDeck(left);
    }
    EXPECT_EQ(shown(), (std::vector<bool>(6, true)));
    // An empty deck has no top card, and the call must cope with that.
    MemoryMatchActivity::ShowTopOfDeck({});
}

TEST_F(MemoryMatchBoard, CardsThatDoNotFillTheBoardAreRefused) {
    // The message is checked as well as the type, hence the catch block. Two pairs make 4 cards
    // for 2 * 3 = 6 slots.
    try {
        MemoryMatchGrid grid(2, 3, Deal(2), 10);
        FAIL() << "four cards on six slots";
    } catch (const Engine::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "[Memory Match] Grid size (6) and number of cards (4) were different");
    }
}

} // namespace
