#include "learning/LearningFixtures.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/WordListActivityAssetLoader.h"
#include "activities/fishing/FishManager.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingActivityConfiguration.h"
#include "activities/fishing/FishingActivityData.h"
#include "activities/fishing/FishingTutorial.h"
#include "activities/fishing/FishingWowSequence.h"

#include "engine/scene/Time.h"

#include "learning/LearningElementCollection.h"

#include "framework/scene/Screen.h"

#include <gtest/gtest.h>

#include <set>

using namespace LearningTests;
using Client::Activities::WordElement;
using Client::Activities::Fishing::FishingActivity;
using Client::Activities::Fishing::FishingActivityConfiguration;
using Client::Activities::Fishing::FishingActivityData;
using Client::Activities::Fishing::FishManager;

namespace {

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
        Registrar->OnResultRegistered.Add([this](const RegisteredResult& result) {
            Results.push_back({result.LearningElement->ElementID().ToString(), result.Success});
        });
        Configuration = New<FishingActivityConfiguration>();
        Data = Engine::Cast<FishingActivityData>(Configuration->CreateActivityData(WordList));
        Sequence = New<Client::Activities::ActivitySequence>(Configuration, Data);
        Game = New<FishingActivity>(Data, *Sequence, Registrar);
    }
    void TearDown() override {
        if (!Game->IsDeleted())
            Game->Delete();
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

TEST_F(FishingScoring, RightAtOnceScoresAndRegistersOneSuccess) {
    Game->IsBrandNewPelicanAndHasNotGotCorrectFish = true;
    Game->RegisterResult(true, WordList[0]);
    EXPECT_EQ(Game->NumberOfCorrectFish, 1);
    EXPECT_EQ(Results, (std::vector<std::pair<std::string, bool>>{{"w0", true}}));
}

TEST_F(FishingScoring, WrongWrongRightRegistersTwoFailuresNoSuccessAndNoScore) {
    Game->IsBrandNewPelicanAndHasNotGotCorrectFish = true;
    Game->RegisterResult(false, WordList[0]);
    Game->RegisterResult(false, WordList[0]);
    Game->RegisterResult(true, WordList[0]);
    EXPECT_EQ(Game->NumberOfCorrectFish, 0);
    EXPECT_EQ(Results, (std::vector<std::pair<std::string, bool>>{{"w0", false}, {"w0", false}}));
}

TEST_F(FishingScoring, WithoutARegistrarTheScoreStillCounts) {
    auto game = New<FishingActivity>(Data, *Sequence, nullptr);
    game->IsBrandNewPelicanAndHasNotGotCorrectFish = true;
    game->RegisterResult(true, WordList[0]);
    EXPECT_EQ(game->NumberOfCorrectFish, 1);
    EXPECT_TRUE(Results.empty());
    game->Delete();
}

TEST(FishingData, TheFirstWordDecidesHowPelicansAskAndFishAlwaysShowPictures) {
    auto mixed = Words(3, Listen);
    mixed.push_back(Words(1, Read)[0]);
    FishingActivityData heard(Typed(mixed));
    EXPECT_EQ(heard.QuestionType(), Client::Activities::LearningCategory::Speech);
    FishingActivityData read(Typed(Words(6, Read)));
    EXPECT_EQ(read.QuestionType(), Client::Activities::LearningCategory::Reading);
    EXPECT_EQ(read.AnswerType(), Client::Activities::LearningCategory::Image);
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

TEST(WordAssetMap, ReadsPicturesAndSoundsAndSkipsRowsWithoutAnIdentifier) {
    auto rows = Client::Activities::WordListActivityAssetLoader::ParseAssetMap(R"([
        {"ID": "cat", "TextureAssetReference": "Pictures/cat.png",
         "AudioAssetReference": {"EnglishUk": "words/en-GB/cat", "EnglishUs": "words/en-US/cat"}},
        {"ID": "hi", "Image": "Pictures/wave.png"},
        {"TextureAssetReference": "Pictures/none.png"}
    ])");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows["cat"].Picture, "Pictures/cat.png");
    EXPECT_EQ(rows["cat"].SoundUk, "words/en-GB/cat");
    EXPECT_EQ(rows["hi"].Picture, "Pictures/wave.png");
    EXPECT_TRUE(rows["hi"].SoundUk.empty());
    EXPECT_TRUE(Client::Activities::WordListActivityAssetLoader::ParseAssetMap("not json").empty());
}

TEST_F(FishingScoring, QuittingDuringTheSlowMotionGivesTheAppItsSpeedBack) {
    Engine::Time::SetTimeScale(1.0f);
    auto wow = New<Client::Activities::Fishing::FishingWowSequence>(*Game);
    wow->StartSlowMotion();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(),
                    Client::Activities::Fishing::FishingWowSequence::SlowMotionScale);
    wow->Delete();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    // Ending it twice, or after deletion, changes nothing more.
    wow->EndSlowMotion();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(FishingScoring, TheMonkeyComesAfterTwoWrongFishInARowOnly) {
    auto tutorial = New<Client::Activities::Fishing::FishingTutorial>(*Game);
    for (bool right : {false, true, false})
        Game->FishAnswered.Raise(right);
    EXPECT_FALSE(tutorial->IsHelping());
    EXPECT_EQ(tutorial->FailsInARow(), 1);
    Game->FishAnswered.Raise(false);
    EXPECT_TRUE(tutorial->IsHelping());
    tutorial->Cleanup();
    EXPECT_FALSE(tutorial->IsHelping());
    tutorial->Delete();
}
