/*
 * Checks the fishing game's rules piece by piece, without loading the game. Some tests call
 * functions that need no running game, such as the round, word, line and flight calculations. The
 * others use a fixture that builds a configuration, its data, a sequence and a game in that order,
 * and collects what the registrar reports in Results. Coroutines are driven by hand, one step at a
 * time. The time scale and the installed reward flags outlive a single test, so the tests that
 * change them also put them back.
 */
#include "learning/LearningFixtures.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/WordListActivityAssetLoader.h"
#include "activities/common/ActivityFlags.h"
#include "activities/fishing/Bubble.h"
#include "activities/fishing/FishKinds.h"
#include "activities/fishing/FishManager.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingActivityData.h"
#include "activities/fishing/FishingAreas.h"
#include "activities/fishing/FishingGame.h"
#include "activities/fishing/FishingTutorial.h"
#include "activities/fishing/FishingTutorialSequences.h"
#include "activities/fishing/FishingWowSequence.h"
#include "activities/fishing/Rod.h"
#include "support/RewardFlags.h"

#include "engine/scene/Time.h"

#include "learning/LearningElementCollection.h"

#include "framework/scene/Screen.h"

#include <gtest/gtest.h>

#include <set>
#include <typeindex>

using namespace LearningTests;
using Client::Activities::WordElement;
using Client::Activities::Fishing::FishingActivity;
using Client::Activities::Fishing::FishingActivityConfiguration;
using Client::Activities::Fishing::FishingActivityData;
using Client::Activities::Fishing::FishManager;

namespace {

// Numbers the ids from w0 on every call, so two calls give separate elements that share ids:
// Words(3) and Words(1) both begin with w0.
std::vector<LearningElementRef> Words(int count, LearningCategory category = Listen) {
    std::vector<LearningElementRef> words;
    for (int i = 0; i < count; ++i) {
        std::string id = "w" + std::to_string(i);
        words.push_back(New<LearningElement<CurriculumWord>>(Word(id.c_str()), category, 0));
    }
    return words;
}

std::vector<WordElement> Typed(const std::vector<LearningElementRef>& words) {
    std::vector<WordElement> typed;
    for (const auto& word : words)
        typed.emplace_back(word);
    return typed;
}

/// A fishing game that is never loaded: its answers go to a registrar that records them.
class FishingScoring : public testing::Test {
protected:
    void SetUp() override {
        Tech::Vexel::ScreenManager::Initialize();
        Client::Activities::ActivityManager::Initialize();
        WordList = Words(6);
        auto store = New<RecordingStore>();
        Registrar =
            New<LearningElementResultRegistrar>(store, false, New<LearningElementCollection>(WordList));
        // Results keeps the order of registration, so a test can compare the whole history of a
        // question at once, failures included.
        Registrar->OnResultRegistered.Add([this](const RegisteredResult& result) {
            Results.push_back({result.LearningElement->ElementID().ToString(), result.Success});
        });
        Configuration = New<FishingActivityConfiguration>();
        // The sequence is built from this data and the blueprint from both, so these steps cannot
        // change places.
        Data = Engine::Cast<FishingActivityData>(Configuration->CreateActivityData(WordList));
        Sequence = New<Client::Activities::ActivitySequence>(Configuration, Data);
        Game = Engine::Cast<FishingActivity>(Configuration->CreateActivity(
            Client::Activities::ActivityBlueprint(Data, Sequence.Get(), nullptr, Registrar)));
    }
    void TearDown() override {
        // The slow motion tests delete the game and the sequence themselves, hence the checks
        // before deleting here.
        if (!Game->IsDeleted())
            Game->Delete();
        if (!Sequence->IsDeleted())
            Sequence->Delete();
        Engine::Object::FreePending();
    }

    std::vector<LearningElementRef> WordList;
    Ref<LearningElementResultRegistrar> Registrar;
    Ref<FishingActivityConfiguration> Configuration;
    Ref<FishingActivityData> Data;
    Ref<Client::Activities::ActivitySequence> Sequence;
    Ref<FishingActivity> Game;
    std::vector<std::pair<std::string, bool>> Results;
};

} // namespace

TEST(FishingRounds, SixRoundsSpawnPelicansInTheFirstFourOnlyAndTheLastRoundIsTheSixth) {
    std::vector<int> spawning;
    // Rounds count from 0, so round 5 is the last of six. Rounds 4 and 5 must skip spawning, or
    // they would show up in the list compared below.
    for (int round = 0; round < 6; ++round) {
        auto state = FishingActivity::FindRoundState(round, 6);
        EXPECT_EQ(state.IsFirstRound, round == 0);
        EXPECT_EQ(state.IsLastRound, round == 5);
        if (!state.SkipSpawning)
            spawning.push_back(round);
    }
    // Three spots filled in the first round and one more in each of the next three: six pelicans.
    EXPECT_EQ(spawning, (std::vector<int>{0, 1, 2, 3}));
}

// A pelican's word is a question from its round's start; the hooked fish answer it.
TEST_F(FishingScoring, RightAtOnceScoresAndRegistersOneSuccess) {
    Game->BeginQuestion(WordList[0]);
    Game->RecordAnswer(true);
    EXPECT_EQ(Game->AnswerCounts().RightFirstTime, 1);
    EXPECT_EQ(Results, (std::vector<std::pair<std::string, bool>>{{"w0", true}}));
}

TEST_F(FishingScoring, WrongWrongRightRegistersTwoFailuresNoSuccessAndNoScore) {
    Game->BeginQuestion(WordList[0]);
    Game->RecordAnswer(false);
    Game->RecordAnswer(false);
    // The late right answer leaves no trace: it neither adds a third result nor raises
    // RightFirstTime, because wrong answers came first for this question.
    Game->RecordAnswer(true);
    EXPECT_EQ(Game->AnswerCounts().RightFirstTime, 0);
    EXPECT_EQ(Results, (std::vector<std::pair<std::string, bool>>{{"w0", false}, {"w0", false}}));
}

TEST_F(FishingScoring, WithoutARegistrarTheScoreStillCounts) {
    // The last blueprint argument is the registrar. The fixture's own registrar still exists, so
    // an empty Results shows that this game's answer did not reach it.
    auto game = Configuration->CreateActivity(
        Client::Activities::ActivityBlueprint(Data, Sequence.Get(), nullptr, nullptr));
    game->BeginQuestion(WordList[0]);
    game->RecordAnswer(true);
    EXPECT_EQ(game->AnswerCounts().RightFirstTime, 1);
    EXPECT_TRUE(Results.empty());
    // TearDown knows only the fixture's Game, so this second game has to be deleted here.
    game->Delete();
}

TEST(FishingData, TheFirstWordDecidesHowPelicansAskAndFishAlwaysShowPictures) {
    // Three listening words come before one reading word. The question type must follow the first,
    // giving Speech, whatever comes later in the list.
    auto mixed = Words(3, Listen);
    mixed.push_back(Words(1, Read)[0]);
    FishingActivityData heard(Typed(mixed));
    EXPECT_EQ(heard.QuestionType(), Client::Activities::LearningCategory::Speech);
    FishingActivityData read(Typed(Words(6, Read)));
    EXPECT_EQ(read.QuestionType(), Client::Activities::LearningCategory::Reading);
    EXPECT_EQ(read.AnswerType(), Client::Activities::LearningCategory::Image);
    // With no first word there is nothing to take the question type from, so an empty list is
    // refused at construction.
    EXPECT_THROW(FishingActivityData(std::vector<WordElement>{}), Engine::InvalidArgumentError);
}

TEST(FishingConfiguration, AsksForSixWordsOfAnyKind) {
    FishingActivityConfiguration configuration;
    auto requirements = configuration.GetRequirements();
    EXPECT_EQ(requirements->MinimumLearningElements, 6);
    EXPECT_TRUE(requirements->Filters->empty());
    EXPECT_EQ(configuration.Type(), Orvane::Curriculum::Data::VexelActivityType::Fishing);
}

TEST(FishWords, TheFirstFishCarriesTheAnswerAndTheOthersDifferentWords) {
    auto words = Words(6);
    std::vector<LearningElementRef> carried;
    // Each call sees the words handed out so far. With none carried the answer, words[2], is
    // returned; the next two calls must avoid everything already in the list.
    for (int i = 0; i < 3; ++i)
        carried.push_back(FishManager::ChooseWord(words[2], carried, words));
    EXPECT_EQ(carried[0], words[2]);
    std::set<std::string> distinct;
    for (const auto& word : carried)
        distinct.insert(word->ElementID().ToString());
    EXPECT_EQ(distinct.size(), 3u);
    // Every other word already swims: nothing is left to choose.
    std::vector<LearningElementRef> all = words;
    EXPECT_THROW(FishManager::ChooseWord(words[0], all, words), Engine::InvalidOperationError);
}

TEST_F(FishingScoring, QuittingDuringTheSlowMotionGivesTheAppItsSpeedBack) {
    // The scale is global, so the test sets its own starting value instead of relying on what an
    // earlier test left.
    Engine::Time::SetTimeScale(1.0f);
    auto wow = New<Client::Activities::Fishing::FishingWowSequence>(*Game);
    // The game itself is not played here: only the celebration's clock runs.
    Game->Delete();
    Sequence->Delete();
    wow->NewCoroutine(&Client::Activities::Fishing::FishingWowSequence::RunSlowMotion, wow.Get());
    // A second of waiting, then a tenth slower every frame.
    for (int frame = 0; frame < 90 && Engine::Time::TimeScale() > 0.75f; ++frame) {
        Tech::Flow::Transient::DeltaTimeMS = 16.666666f;
        Tech::Flow::Transient::StepAll();
    }
    EXPECT_TRUE(wow->InSlowMotion());
    EXPECT_LT(Engine::Time::TimeScale(), 0.8f);
    // The coroutine has not reached its own end here, so the deletion itself must restore the
    // scale; otherwise the whole app would stay slowed.
    wow->Delete();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    // Ending it again after deletion changes nothing more.
    wow->EndSlowMotion();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(FishingScoring, TheSlowMotionEndsOnTheTimeScaleItFound) {
    Engine::Time::SetTimeScale(1.0f);
    auto wow = New<Client::Activities::Fishing::FishingWowSequence>(*Game);
    Game->Delete();
    Sequence->Delete();
    // The handle is kept because its deletion is the sign that the coroutine has run to its end,
    // unlike the test above, which cuts it short.
    auto slow = wow->NewCoroutine(&Client::Activities::Fishing::FishingWowSequence::RunSlowMotion, wow.Get());
    float lowest = 1.0f;
    // At most 400 frames, about 6.7 seconds of frame time, so a slow motion that never finishes
    // fails the check below instead of hanging.
    for (int frame = 0; frame < 400 && !slow->IsDeleted(); ++frame) {
        Tech::Flow::Transient::DeltaTimeMS = 16.666666f;
        Tech::Flow::Transient::StepAll();
        lowest = std::min(lowest, Engine::Time::TimeScale());
    }
    EXPECT_TRUE(slow->IsDeleted());
    // The tolerance is just over half a step of 0.1, so a lowest scale from about 0.45 to 0.55
    // passes.
    EXPECT_NEAR(lowest, 0.5f, 0.051f);
    // Compared exactly: putting back the value found gives 1.0 to the last bit, while climbing
    // back by repeated additions could miss it through rounding.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    wow->Delete();
}

TEST_F(FishingScoring, TheMonkeyIsChosenByTheKindOfGameAndThePlayersPast) {
    using namespace Client::Activities::Fishing;
    using Tech::Fernwick::InGameFlags;
    auto flags = New<Tech::Fernwick::InGameFlagMemoryStore>();
    // The flags are installed for the whole process and replaced with null at the end, so later
    // tests do not see these values.
    Client::Testing::RewardFlags::Install(flags);
    struct Case {
        LearningCategory category;
        int introduced;
        int struggling;
        std::type_index queued;
    };
    // A listening game introduces itself first, then offers the tutorial to a struggling player
    // and merely encourages others. A reading game goes straight to encouragement, even for a
    // struggling player who has had no introduction.
    const Case cases[] = {
        {Listen, 0, 0, typeid(MonkeyIntroducesFishingListenUnderstandWord)},
        {Listen, 1, 1, typeid(MonkeyOffersFishingTutorial)},
        {Listen, 1, 0, typeid(MonkeyEncouragesFishing)},
        {Read, 0, 1, typeid(MonkeyEncouragesFishing)},
    };
    for (const auto& c : cases) {
        // Both flags must be set before the tutorial is built, because its sequence is already
        // queued when the constructor returns.
        flags->Set(
            InGameFlags::FishingActivity_PlayerHasCompleted_MonkeyIntroducesFishingListenUnderstandWord,
            c.introduced);
        flags->Set(InGameFlags::FishingActivity_PlayerIsStillStruggling, c.struggling);
        auto data = New<FishingActivityData>(Typed(Words(6, c.category)));
        auto game = New<FishingActivity>(
            Client::Activities::ActivityBlueprint(data, Sequence.Get(), nullptr, nullptr));
        auto tutorial = New<FishingTutorial>(*game);
        // Fatal, because front() on an empty list below would be undefined behaviour.
        ASSERT_EQ(tutorial->SequenceCount(), 1);
        // Taken as a reference to the base class so that typeid reports the type of the sequence
        // actually queued.
        const Client::Activities::TutorialSequence& first = *tutorial->SequenceList.front();
        EXPECT_EQ(std::type_index(typeid(first)), c.queued);
        tutorial->Delete();
        game->Delete();
    }
    Client::Testing::RewardFlags::Install(nullptr);
}

TEST(FishingLine, SagsByHalfTheHeightDifferenceAndEndsJustShortOfTheFloat) {
    using Client::Activities::Fishing::FishRodString;
    const glm::vec3 tip(0, 2, 0), bait(0, 0, 2);
    auto straight = FishRodString::MakeCurvePoints(tip, bait, 0);
    // The figures fit points at t = i / 100: index 50 is exactly the middle, and the last point,
    // at 0.99, stops just before the bait.
    ASSERT_EQ(straight.size(), 100u);
    EXPECT_EQ(straight.front(), tip);
    // Straight: the middle point lies on the segment.
    EXPECT_NEAR(straight[50].y, 1.0f, 1e-4f);
    EXPECT_NEAR(straight[50].z, 1.0f, 1e-4f);
    // The heights differ by 2, so full sag lowers the control point from y 1 to 0. At the middle
    // that gives 0.25 * 2 + 0.5 * 0 + 0.25 * 0 = 0.5.
    auto sagging = FishRodString::MakeCurvePoints(tip, bait, 1);
    // Half-way along a quadratic curve is half-way to its lowered control point.
    EXPECT_NEAR(sagging[50].y, 1.0f - 0.5f * 1.0f, 1e-3f);
    EXPECT_LT(glm::distance(sagging.back(), bait), 0.05f);
    EXPECT_GT(glm::distance(sagging.back(), bait), 0.0f);
}

TEST(FishFlight, RisesToTheSurfaceFirstAndFliesOverTheMouth) {
    using Client::Activities::Fishing::FishPullImp;
    // The fish starts at y -1 and Position0 lifts it to the surface at 0. Position1 is 2 above
    // that, and Position2 is 2 above the target, 1.2 + 2 = 3.2.
    const auto p = FishPullImp::GetFishProjectedPositions({2, -1, 3}, {0, 90, 0}, {-3, 1.2f, 0.5f});
    EXPECT_FLOAT_EQ(p.DurationFromOriginalToPosition0, 0.2f);
    EXPECT_EQ(p.Position0, glm::vec3(2, 0, 3));
    EXPECT_EQ(p.Position1, glm::vec3(2, 2, 3));
    EXPECT_EQ(p.Position2, glm::vec3(-3, 3.2f, 0.5f));
    // The path counts 2 up, the flight across and 2 down. Here that is 2 + 5.72 + 2 = 9.72, which
    // at 5 units per unit of time lasts about 1.94.
    const float polygon = 2.0f + glm::distance(p.Position1, p.Position2) + 2.0f;
    EXPECT_FLOAT_EQ(p.DurationCurving, polygon / 5.0f);
}

TEST(FishWow, SmallLeapsComeFromBothSidesInRows) {
    using Leap = Client::Activities::Fishing::FishingWowSequence::Leap;
    // An odd count gives the extra leap to the left: five split into three and two, and the rows
    // start again from 0 on the right.
    auto leaps = Client::Activities::Fishing::FishingWowSequence::SmallLeaps(5);
    std::vector<std::pair<bool, int>> seen;
    for (const Leap& leap : leaps)
        seen.emplace_back(leap.FromLeft, leap.Row);
    EXPECT_EQ(seen,
              (std::vector<std::pair<bool, int>>{{true, 0}, {true, 1}, {true, 2}, {false, 0}, {false, 1}}));
    EXPECT_TRUE(Client::Activities::Fishing::FishingWowSequence::SmallLeaps(0).empty());
}

TEST(FishKinds, EveryKindComesOnceBeforeAnyComesAgain) {
    // The learning categories merely serve as six distinct keys; nothing in the draw depends on
    // what they mean.
    std::vector<Engine::EnumKey> all;
    for (int i = 0; i < 6; ++i)
        all.emplace_back(Client::Activities::LearningCategory(i));
    std::vector<Engine::EnumKey> bag;
    std::set<int64_t> first;
    for (size_t i = 0; i < all.size(); ++i)
        first.insert(FishManager::DrawFromBag(bag, all).Value());
    EXPECT_EQ(first.size(), all.size());
    EXPECT_TRUE(bag.empty());
    // The bag is empty by now, so this draw refills it with all six and takes one, leaving five.
    FishManager::DrawFromBag(bag, all);
    EXPECT_EQ(bag.size(), all.size() - 1);
    std::vector<Engine::EnumKey> none;
    // Five keys are still in the bag, so it is emptied within the call. Only then must the draw
    // refill from the empty list, which is an error.
    EXPECT_THROW(FishManager::DrawFromBag(bag = {}, none), Engine::InvalidOperationError);
}

TEST(FishingHoles, FourHolesWithTheirPlacesAndSoundVariants) {
    using namespace Client::Activities::Fishing;
    using Client::Areas::AreaNames;
    // The order of the holes matters too, since the areas and sound parameters are compared as a
    // list at the end.
    auto holes = FishingActivityVariantCollection::Make();
    ASSERT_EQ(holes.size(), 4u);
    std::vector<std::pair<AreaNames, int>> params;
    for (const auto& hole : holes) {
        params.emplace_back(hole.Area, hole.FMODVariantParam);
        EXPECT_EQ(hole.Pelicans.size(), 3u);
        EXPECT_EQ(hole.LeftSpawnPoints.size(), 4u);
        EXPECT_EQ(hole.RightSpawnPoints.size(), 4u);
        for (const auto* place : {hole.Player.Get(), hole.Bait.Get(), hole.NPCSpot.Get(),
                                  hole.PlayerWow.Get(), hole.WowFishCenter.Get()})
            EXPECT_NE(place, nullptr);
        for (const auto* camera :
             {hole.InitialCamera.Get(), hole.ActivityCamera.Get(), hole.LookingUpCamera.Get(),
              hole.CastingRodCamera.Get(), hole.WowCamera.Get()})
            EXPECT_NE(camera, nullptr);
        // Whichever hole, the same objects.
        EXPECT_EQ(hole.GameVariant().Rod, holes[0].GameVariant().Rod);
        EXPECT_EQ(hole.GameVariant().GenericFishGroup.size(), 9u);
    }
    // The ice lake shares the cave's sound variant.
    EXPECT_EQ(params, (std::vector<std::pair<AreaNames, int>>{{AreaNames::FishingHole_World, 1},
                                                              {AreaNames::FishingHole_Beach, 2},
                                                              {AreaNames::FishingHole_Cave, 3},
                                                              {AreaNames::FishingHole_IceLake, 3}}));
}

TEST(FishingHoles, ALauncherChoosesItsHoleAndAPlaceThatIsNoHoleIsAnError) {
    using namespace Client::Activities::Fishing;
    using Client::Areas::AreaNames;
    auto executor = New<FishingActivityVariantExecutor>();
    // Runs a routine as a coroutine for at most five steps. A coroutine that ends is deleted, so
    // the final check fails for a routine that is still waiting.
    auto run = [](std::function<Tech::Flow::Routine()> routine) {
        auto co = New<Tech::Flow::Coroutine>(std::move(routine));
        for (int i = 0; i < 5 && !co->IsDeleted(); ++i)
            Tech::Flow::Transient::StepAll();
        EXPECT_TRUE(co->IsDeleted());
    };
    run([executor] { return executor->SetCustomArea(AreaNames::FishingHole_Beach); });
    EXPECT_EQ(executor->SelectedArea(), AreaNames::FishingHole_Beach);
    // Fatal, since the next line dereferences the detail.
    ASSERT_TRUE(executor->CustomAreaDetail);
    EXPECT_EQ(executor->CustomAreaDetail->FMODVariantParam, 2);
    run([executor] { return executor->Reset(); });
    EXPECT_EQ(executor->SelectedArea(), AreaNames::Undefined);
    // The call only creates the routine. Its body, and with it the check of the area, runs at the
    // first Advance, so that is where the error is expected.
    auto notAHole = executor->SetCustomArea(AreaNames::World);
    EXPECT_THROW(notAHole.Advance(), Engine::InvalidArgumentError);
    run([executor] { return executor->Reset(); });
    run([executor] { return executor->Initialise(); });
    // Without a custom area Initialise chooses for itself. The test does not fix which hole, only
    // that it is one of them.
    EXPECT_TRUE(FishingActivityVariantExecutor::IsFishingHole(executor->SelectedArea()));
}

TEST(FishBubbles, RideStraightUnderTheirFish) {
    // The offset is 0.4 down and nothing sideways: a fish at (2.5, -1, 4) has its bubble at (2.5,
    // -1.4, 4).
    for (const glm::vec3 fish : {glm::vec3(0, 0, 0), glm::vec3(2.5f, -1, 4), glm::vec3(-3, 0.4f, -0.5f)}) {
        const glm::vec3 bubble = Client::Activities::Fishing::Bubble::PlaceUnder(fish);
        EXPECT_FLOAT_EQ(bubble.x, fish.x);
        EXPECT_NEAR(bubble.y, fish.y - 0.4f, 1e-5f);
        EXPECT_FLOAT_EQ(bubble.z, fish.z);
    }
}
