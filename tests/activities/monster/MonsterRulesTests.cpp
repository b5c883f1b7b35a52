/*
 * Checks the rules of the monster activity without loading it: which answers count, in what order
 * words and phonics come, and how spells, stars, creatures and places are chosen or laid out.
 * Tests on the MonsterRun fixture get a configuration, data, sequence and game built afresh for
 * each test, and make their questions, spells or input masters on that game. The plain tests call
 * static functions or a small sampler and need no game.
 */
#include "learning/LearningFixtures.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/monster/Inputs.h"
#include "activities/monster/LittleCreatures.h"
#include "activities/monster/MonsterActivity.h"
#include "activities/monster/MonsterActivitySettings.h"
#include "activities/monster/MonsterAreas.h"
#include "activities/monster/MonsterGame.h"
#include "activities/monster/MonsterWowMoment.h"
#include "activities/monster/StarAccumulation.h"
#include "activities/monster/SwipeInput.h"
#include "activities/monster/VoiceInput.h"

#include "framework/general/Rand.h"
#include "framework/scene/Screen.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <set>

using namespace LearningTests;
using Category = Client::Activities::LearningCategory;
using Client::Activities::WordElement;
namespace M = Client::Activities::Monster;

namespace {

// Ids run w0, w1 and so on. Each call makes new elements, so two calls give equal ids but
// different objects, which matters where answers are compared by element.
std::vector<LearningElementRef> Words(int count, LearningTests::LearningCategory category = Listen) {
    std::vector<LearningElementRef> words;
    for (int i = 0; i < count; ++i) {
        std::string id = "w" + std::to_string(i);
        words.push_back(New<LearningElement<CurriculumWord>>(Word(id.c_str()), category, 0));
    }
    return words;
}

/// A monster run that is never loaded, over five words.
class MonsterRun : public testing::Test {
protected:
    // Order matters: the managers come up first, the sequence needs the configuration and data,
    // and the game's blueprint takes the data and the sequence.
    void SetUp() override {
        Tech::Vexel::ScreenManager::Initialize();
        Client::Activities::ActivityManager::Initialize();
        WordList = Words(5);
        Configuration = New<M::MonsterActivityConfiguration>();
        Data = Engine::Cast<M::MonsterActivityData>(Configuration->CreateActivityData(WordList));
        Sequence = New<Client::Activities::ActivitySequence>(Configuration, Data);
        Game = New<M::MonsterActivity>(
            Client::Activities::ActivityBlueprint(Data, Sequence.Get(), nullptr, nullptr));
    }
    // Undoes SetUp backwards, the game before the sequence its blueprint points to. The checks
    // skip whatever is deleted already, and FreePending comes last, after both deletions.
    void TearDown() override {
        if (!Game->IsDeleted())
            Game->Delete();
        if (!Sequence->IsDeleted())
            Sequence->Delete();
        Engine::Object::FreePending();
    }
    Ref<M::SwipeAnswer> SpellOf(const LearningElementRef& word) {
        auto spell = New<M::SwipeAnswer>(*Game);
        spell->CurriculumWord = WordElement(word);
        return spell;
    }

    // Data and the tests' spells draw on these same element objects, so a spell made from
    // WordList[0] can match a question on it.
    std::vector<LearningElementRef> WordList;
    Ref<M::MonsterActivityConfiguration> Configuration;
    Ref<M::MonsterActivityData> Data;
    Ref<Client::Activities::ActivitySequence> Sequence;
    Ref<M::MonsterActivity> Game;
};

} // namespace

TEST_F(MonsterRun, TheDataAnswersWithPicturesAndAsksAsTheFirstWordIsLearnt) {
    EXPECT_EQ(Data->AnswerCategory(), Category::Image);
    EXPECT_EQ(Data->QuestionCategory(), Category::Speech);
    // Words makes listening words unless told otherwise, hence Speech above; reading words change
    // the question to Reading while the answer stays Image.
    auto read = Engine::Cast<M::MonsterActivityData>(Configuration->CreateActivityData(Words(5, Read)));
    EXPECT_EQ(read->QuestionCategory(), Category::Reading);
    EXPECT_EQ(read->AnswerCategory(), Category::Image);
    EXPECT_EQ(Configuration->GetRequirements()->MinimumLearningElements, 5);
}

TEST_F(MonsterRun, WordsAreHandedOutInOrderAtMostFiveAndNeverPastTheList) {
    auto learning = New<M::MonsterActivityLearningData>(*Game);
    // One list is shorter than the round's limit and one longer: 3 words are all handed out, while
    // 7 stop at MaximumRound.
    for (int list : {3, 7}) {
        learning->HandedOut = 0;
        learning->CurriculumWords.clear();
        for (const auto& word : Words(list))
            learning->CurriculumWords.emplace_back(word);
        std::vector<std::string> handed;
        WordElement word;
        while (learning->GetNextWord(word))
            handed.push_back(word->ElementID().ToString());
        const size_t expected =
            std::min<size_t>(static_cast<size_t>(list), M::MonsterActivitySettings::MaximumRound);
        ASSERT_EQ(handed.size(), expected) << list;
        for (size_t i = 0; i < handed.size(); ++i)
            EXPECT_EQ(handed[i], "w" + std::to_string(i));
    }
}

TEST_F(MonsterRun, OnlyTheVeryWordElementAnswersAWordQuestionAndAnsweringCompletesIt) {
    auto question = New<M::Question>(*Game, WordElement(WordList[0]), std::nullopt);
    // Another element of the same word document is not the question's own.
    auto sameText = New<LearningElement<CurriculumWord>>(Word("w0"), Listen, 0);
    EXPECT_TRUE(question->IsCorrect(*SpellOf(WordList[0])));
    EXPECT_FALSE(question->IsCorrect(*SpellOf(sameText)));
    EXPECT_FALSE(question->IsCorrect(*SpellOf(WordList[1])));

    // Answer also records the outcome: a wrong word marks a mistake but leaves Progress at 0, and
    // the right one may still follow.
    EXPECT_FALSE(question->Answer(*SpellOf(WordList[1])));
    EXPECT_TRUE(question->MistakesWereMade);
    EXPECT_FALSE(question->Complete);
    EXPECT_EQ(question->Progress, 0);
    EXPECT_TRUE(question->Answer(*SpellOf(WordList[0])));
    EXPECT_TRUE(question->Complete);
}

TEST_F(MonsterRun, PhonicsAnswerInOrderAndTheLastCompletesTheWord) {
    auto phonic = [](const char* symbol) {
        auto made = New<Orvane::Curriculum::Data::Objects::CurriculumPhonic>();
        made->ID = DocumentID::NewRandom();
        made->Name = symbol;
        return made;
    };
    auto c = phonic("c"), a = phonic("a"), t = phonic("t");
    auto question = New<M::Question>(*Game, WordElement(WordList[0]), std::vector<M::PhonicRef>{c, a, t});
    // Each spell carries the question's own word, so only the phonic can make it wrong.
    auto spell = [&](const M::PhonicRef& p) {
        auto made = SpellOf(WordList[0]);
        made->Phoneme = M::PhonemeAnswer{p};
        return made;
    };
    // On a fresh question with no position given, the phonic is checked against the first, c;
    // position 1 wants a.
    EXPECT_FALSE(question->IsCorrect(*spell(a)));
    EXPECT_TRUE(question->IsCorrect(*spell(a), 1));
    // Past the last phonic nothing is right.
    EXPECT_FALSE(question->IsCorrect(*spell(t), 3));
    EXPECT_TRUE(question->Answer(*spell(c)));
    EXPECT_FALSE(question->Complete);
    // After c the question waits for a, so t is refused and Progress stays at 1; a then brings it
    // to 2, and t to 3, the full count.
    EXPECT_FALSE(question->Answer(*spell(t)));
    EXPECT_EQ(question->Progress, 1);
    EXPECT_TRUE(question->Answer(*spell(a)));
    EXPECT_TRUE(question->Answer(*spell(t)));
    EXPECT_TRUE(question->Complete);
    EXPECT_EQ(question->Progress, 3);
}

TEST_F(MonsterRun, TheSpellsOfAStopAreTheWordAndOthersAsManyAsSpotsAndWords) {
    std::vector<WordElement> all;
    for (const auto& word : WordList)
        all.emplace_back(word);
    // Each case gives the words at hand, the spots, and the spells expected, which is the smaller
    // of the two: 5 words for 3 spots lay 3, and 3 words for 5 spots also lay 3.
    for (auto [words, spots, laid] : {std::tuple{5, 3, 3}, std::tuple{3, 5, 3}, std::tuple{1, 3, 1}}) {
        std::vector<WordElement> list(all.begin(), all.begin() + words);
        // Repeats the choice, so a result that varies between calls has ten chances to break the
        // rule.
        for (int attempt = 0; attempt < 10; ++attempt) {
            auto chosen = M::SwipeInput::ChooseWords(list[0], list, static_cast<size_t>(spots));
            ASSERT_EQ(static_cast<int>(chosen.size()), laid);
            // Without the asked word among them the stop could not be answered, and twice would
            // leave two right spells.
            EXPECT_EQ(std::ranges::count(chosen, list[0]), 1);
            std::set<std::string> distinct;
            for (const auto& w : chosen)
                distinct.insert(w->ElementID().ToString());
            EXPECT_EQ(static_cast<int>(distinct.size()), laid);
        }
    }
}

TEST_F(MonsterRun, SpeechIsAnsweredByVoiceAndEveryOtherCategoryBySwipingOneMasterOfEach) {
    auto voice = M::Inputs::FirstOrNewInputMasterForLearning(*Game, Category::Speech);
    EXPECT_NE(dynamic_cast<M::VoiceInput*>(voice.Get()), nullptr);
    // Asking again returns the master already made.
    EXPECT_EQ(M::Inputs::FirstOrNewInputMasterForLearning(*Game, Category::Speech), voice);
    EXPECT_TRUE(voice->RespawnEachRound());
    for (auto category : {Category::Image, Category::Reading, Category::Phonic}) {
        auto swipe = M::Inputs::FirstOrNewInputMasterForLearning(*Game, category);
        EXPECT_NE(dynamic_cast<M::SwipeInput*>(swipe.Get()), nullptr);
        EXPECT_FALSE(swipe->RespawnEachRound());
    }
}

// "cat" is one part and gets the short time. "cat " splits into "cat" and an empty part, two in
// all, so it gets the longer one; an empty target is a single empty part and stays short.
TEST(MonsterVoice, TheMicrophoneListensLongerForATargetOfTwoPartsOrMore) {
    // Parts are split at single spaces, so an empty part counts too.
    for (auto [target, seconds] :
         {std::pair{"cat", M::MonsterActivitySettings::SpeechRecordingDurationShort},
          std::pair{"ice cream", M::MonsterActivitySettings::SpeechRecordingDuration},
          std::pair{"cat ", M::MonsterActivitySettings::SpeechRecordingDuration},
          std::pair{"", M::MonsterActivitySettings::SpeechRecordingDurationShort}})
        EXPECT_EQ(M::VoiceInput::RecordingDuration(target), seconds) << '"' << target << '"';
}

TEST(MonsterSpells, AFlingIsTheMeanOfTheLastTwoFrameVelocities) {
    M::VelocitySampler sampler;
    // The first position has nothing before it to measure from, so the velocity stays zero.
    sampler.AddPosition({0, 0, 0}, 0.1f);
    EXPECT_EQ(sampler.SmoothedVelocity, glm::vec3(0));
    sampler.AddPosition({1, 0, 0}, 0.1f);
    sampler.AddPosition({1, 0, 2}, 0.1f);
    sampler.AddPosition({1, 0, 4}, 0.1f);
    // The first step (10 along x) has dropped out: the mean of two steps of 20 along z.
    EXPECT_NEAR(sampler.SmoothedVelocity.x, 0.0f, 1e-4f);
    // A mean over all three steps would give about 13.3 here and 3.3 along x, so the numbers tell
    // the two windows apart.
    EXPECT_NEAR(sampler.SmoothedVelocity.z, 20.0f, 1e-4f);
}

TEST(MonsterCreatures, TheRowClosesUpByTheCreaturesLeftAndRefusesAnyOtherCount) {
    EXPECT_EQ(M::LittleCreaturesContainer::ShuffleState(4).Name, "FourCreatures");
    EXPECT_EQ(M::LittleCreaturesContainer::ShuffleState(3).Name, "ThreeCreatures");
    EXPECT_EQ(M::LittleCreaturesContainer::ShuffleState(2).Name, "TwoCreatures");
    EXPECT_EQ(M::LittleCreaturesContainer::ShuffleState(1).Name, "OneCreature");
    for (size_t left : {0u, 5u}) {
        // Caught by hand so the message can be compared too; a call that returns reaches
        // ADD_FAILURE, and an error of another type leaves the block and fails the test.
        try {
            M::LittleCreaturesContainer::ShuffleState(left);
            ADD_FAILURE() << left;
        } catch (const Engine::InvalidOperationError& error) {
            EXPECT_STREQ(error.what(), "This should be called when number of creatures is 1-4");
        }
    }
}

TEST(MonsterStars, StarsLieNinetyApartAndMoreThanThreeIsTheSuperCheer) {
    const glm::vec3 first(-560, 280, 0);
    // Slot 1 lies 40 to the right of the first position and 60 above it: -560 + 40 and 280 + 60.
    EXPECT_EQ(M::StarAccumulation::SlotOf(first, 1), glm::vec3(-520, 340, 0));
    EXPECT_EQ(M::StarAccumulation::SlotOf(first, 3).x - M::StarAccumulation::SlotOf(first, 1).x, 180.0f);
    EXPECT_FALSE(M::MonsterWowMoment::IsSuperWow(3));
    EXPECT_TRUE(M::MonsterWowMoment::IsSuperWow(4));
    EXPECT_TRUE(M::MonsterWowMoment::IsSuperWow(5));
}

TEST(MonsterPlaces, FourPlacesEachWithItsMonsterCreaturesStarsAndSoundVariant) {
    using Client::Areas::AreaNames;
    const auto places = M::MonsterActivityCollection::Make();
    ASSERT_EQ(places.size(), 4u);
    // Compared index by index, so the order Make returns is part of the rule; the sound variants
    // don't follow that order.
    const std::vector<std::pair<AreaNames, int32_t>> expected{{AreaNames::Monster_Clouds, 3},
                                                              {AreaNames::Monster_Garden, 4},
                                                              {AreaNames::Monster_Kitchen, 1},
                                                              {AreaNames::Monster_Lake, 2}};
    // A monster used in two places would leave fewer than four names here.
    std::set<std::string> monsters;
    for (size_t i = 0; i < places.size(); ++i) {
        const auto& place = places[i];
        EXPECT_EQ(place.Area, expected[i].first);
        EXPECT_EQ(place.FMODVariantParam, expected[i].second);
        ASSERT_TRUE(place.Player && place.ActivityCamera && place.WowCamera);
        ASSERT_TRUE(place.Monster1 && place.Monster2 && place.Monster3);
        EXPECT_EQ(place.Answers.size(), 3u);
        const auto& variant = place.GameVariant();
        ASSERT_EQ(variant.Monsters.size(), 1u);
        ASSERT_EQ(variant.MonsterRandomMaterials.size(), 1u);
        EXPECT_EQ(variant.MonsterRandomMaterials[0].size(), 3u);
        monsters.insert(variant.Monsters[0].ToString());
        EXPECT_TRUE(M::MonsterActivityCollection::IsMonsterArea(place.Area));
    }
    EXPECT_EQ(monsters, (std::set<std::string>{"Beetle", "Cockatrice", "Gremlin", "Toad"}));
    EXPECT_FALSE(M::MonsterActivityCollection::IsMonsterArea(AreaNames::World));
}
