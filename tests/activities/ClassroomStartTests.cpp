// A classroom lesson entry starts its activity through the framework: a word-list entry runs a
// game whose configuration asks for a word list, with the list's words, and a phonics word
// list a phonics game with its pairs grouped by phonic; a game that asks for data of its own
// kind is refused the pairing, as is a digital activity of no known type.
#include "activities/ClassroomActivityStarter.h"
#include "activities/PhonicsWordListActivityData.h"
#include "activities/WordListActivityData.h"

#include "TestActivity.h"

#include "learning/ClassroomCurriculumObjects.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include "framework/flow/Future.h"

namespace {

using namespace ActivityTests;
using Client::Classroom::Curriculum::ActivityDataContract;
using Client::Classroom::Curriculum::CurriculumLessonEntry;
using Client::Classroom::Curriculum::CurriculumPhonicsWordList;
using Client::Classroom::Curriculum::CurriculumWordList;
using Client::Classroom::Curriculum::CurriculumWordWithPhonic;
using Client::Teacher::ClassroomActivity;
using Orvane::Curriculum::Data::ActivityDataSourceType;
using Orvane::Curriculum::Data::DocumentID;
using Orvane::Curriculum::Data::Objects::CurriculumPhonic;
using Orvane::Curriculum::Data::Objects::CurriculumWord;

/// The quiz over a classroom word list, as the word games take one.
class WordQuizConfiguration : public QuizConfiguration {
public:
    using QuizConfiguration::QuizConfiguration;
    std::type_index ActivityDataType() const override { return typeid(WordListActivityData); }
};

/// A phonics game, as flash phonics takes a lesson's phonics word list.
class PhonicsQuizConfiguration : public QuizConfiguration {
public:
    using QuizConfiguration::QuizConfiguration;
    std::type_index ActivityDataType() const override { return typeid(PhonicsWordListActivityData); }
};

class ClassroomStart : public SequenceFixture {
protected:
    void SetUp() override {
        SequenceFixture::SetUp();
        using Factory = ActivityConfigurationsFactory;
        Factory::ClearRegistrations();
        Factory::Register(VexelActivityType::VocabCheck,
                          [this] { return Ref<ActivityConfiguration>(New<WordQuizConfiguration>(Script)); });
        Factory::Register(VexelActivityType::FlashPhonics, [this] {
            return Ref<ActivityConfiguration>(New<PhonicsQuizConfiguration>(Script));
        });
        // A game whose data is of its own kind, as the fishing game's is.
        Factory::Register(VexelActivityType::Fishing,
                          [this] { return Ref<ActivityConfiguration>(New<QuizConfiguration>(Script)); });
        ActivityConfigurations::Initialise();
        InstallClassroomActivityStarter();
    }
    void TearDown() override {
        ActivityConfigurations::Reset();
        ActivityConfigurationsFactory::ClearRegistrations();
        ClassroomActivity::SetFramework({});
        SequenceFixture::TearDown();
    }

    static Ref<ClassroomActivity> Playing(Ref<Engine::Object> source, VexelActivityType type,
                                          ActivityDataSourceType kind) {
        auto activity = New<ClassroomActivity>();
        activity->Name = "Quiz";
        activity->IsDigitalActivity = true;
        activity->HasActivityType = true;
        activity->VexelActivityType = type;
        activity->RequiredDataSource = kind;
        auto entry = New<CurriculumLessonEntry>(activity, std::move(source));
        return New<ClassroomActivity>(*activity, New<ActivityDataContract>(entry), std::nullopt);
    }
    Ref<ActivitySequence> Started(const Ref<ClassroomActivity>& activity) {
        auto started = Engine::Cast<Tech::Flow::Future<Ref<ActivitySequence>>>(activity->Start());
        for (int i = 0; i < 5 && started && !started->Available(); ++i)
            Frame();
        return started && started->Available() ? started->Value() : nullptr;
    }

    Ref<ClassroomActivity> Entry(VexelActivityType type, bool knownType = true) {
        auto list = New<CurriculumWordList>();
        list->ID = DocumentID::NewRandom();
        list->Name = "Farm animals";
        for (int i = 0; i < 3; ++i) {
            auto word = New<CurriculumWord>();
            word->ID = DocumentID::NewRandom();
            list->Words.push_back(word);
        }
        auto activity = New<ClassroomActivity>();
        activity->Name = "Quiz";
        activity->IsDigitalActivity = true;
        activity->HasActivityType = knownType;
        activity->VexelActivityType = type;
        activity->RequiredDataSource = ActivityDataSourceType::WordList;
        // As a lesson does: the entry holds the loaded activity, and the lesson's own copy of
        // it holds the contract.
        auto entry = New<CurriculumLessonEntry>(activity, list);
        return New<ClassroomActivity>(*activity, New<ActivityDataContract>(entry), std::nullopt);
    }
};

TEST_F(ClassroomStart, AWordListEntryStartsItsGameWithTheListsWordsAndWaitsForTheTeacher) {
    auto activity = Entry(VexelActivityType::VocabCheck);
    ASSERT_TRUE(activity->IsValid());
    auto started = Engine::Cast<Tech::Flow::Future<Ref<ActivitySequence>>>(activity->Start());
    ASSERT_TRUE(started);
    for (int i = 0; i < 5 && !started->Available(); ++i)
        Frame();
    ASSERT_TRUE(started->Available());
    auto sequence = started->Value();
    auto data = Engine::Cast<WordListActivityData>(sequence->Data);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Words().size(), 3u);
    EXPECT_FALSE(sequence->ActivitySequenceConfig->GrowthMindsetSequenceEnabled);
    EXPECT_FALSE(sequence->LearningElementTracker());
    // The classroom holds the run until the lesson player lets it go.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FALSE(sequence->HasStarted);
    sequence->SetReady();
    RunOut();
    EXPECT_TRUE(sequence->IsDeleted());
    // A classroom run raises only the start of its body.
    EXPECT_EQ(Events, (std::vector<std::string>{"MainLoopStarted"}));
}

TEST_F(ClassroomStart, APhonicsWordListEntryStartsItsGameWithThePairsGroupedByPhonic) {
    auto phonic = [](const char* symbol) {
        auto made = New<CurriculumPhonic>();
        made->ID = DocumentID::NewRandom();
        made->Name = symbol;
        return made;
    };
    auto sun = phonic("s"), apple = phonic("a");
    // Another object of the same document is the same phonic.
    auto sunAgain = phonic("s");
    sunAgain->ID = sun->ID;
    auto list = New<CurriculumPhonicsWordList>();
    list->ID = DocumentID::NewRandom();
    list->Name = "Level A (PhonicsWordList)";
    std::vector<Ref<CurriculumWord>> words;
    for (const auto& each : {sun, apple, sunAgain, Ref<CurriculumPhonic>()}) {
        auto word = New<CurriculumWord>();
        word->ID = DocumentID::NewRandom();
        words.push_back(word);
        auto pair = New<CurriculumWordWithPhonic>();
        pair->Word = word;
        pair->Phonic = each;
        list->Words.push_back(pair);
    }
    auto sequence =
        Started(Playing(list, VexelActivityType::FlashPhonics, ActivityDataSourceType::PhonicsWordList));
    ASSERT_TRUE(sequence);
    auto data = Engine::Cast<PhonicsWordListActivityData>(sequence->Data);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->DisplayName, "Level A (PhonicsWordList)");
    EXPECT_EQ(data->SourceCurriculumDocumentId, list->ID.ToString());
    // The pair without a phonic cannot be played for a sound.
    EXPECT_EQ(data->Words().size(), 3u);
    const auto& groups = data->WordsGroupByEmphasisPhonic();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, sun);
    EXPECT_EQ(groups[0].second, (std::vector<Ref<CurriculumWord>>{words[0], words[2]}));
    EXPECT_EQ(groups[1].first, apple);
    EXPECT_EQ(groups[1].second, (std::vector<Ref<CurriculumWord>>{words[1]}));
    // A lesson's list shorter than a launcher asks for keeps its first pairs and their groups.
    auto one = data->Take(1);
    EXPECT_EQ(one->Words().size(), 1u);
    ASSERT_EQ(one->WordsGroupByEmphasisPhonic().size(), 1u);
    EXPECT_EQ(one->WordsGroupByEmphasisPhonic()[0].first, sun);
    EXPECT_TRUE(data->Take(0)->WordsGroupByEmphasisPhonic().empty());
    sequence->SetReady();
    RunOut();
}

TEST_F(ClassroomStart, PairingsTheFrameworkCannotPlayAreRefused) {
    // A word list cannot feed a game that asks for data of its own kind.
    auto ownKind = Entry(VexelActivityType::Fishing);
    EXPECT_FALSE(ownKind->IsValid());
    EXPECT_THROW(ownKind->Start(), Engine::InvalidOperationError);
    auto unknown = Entry(VexelActivityType::VocabCheck, false);
    EXPECT_FALSE(unknown->IsValid());
    EXPECT_THROW(unknown->Start(), Engine::InvalidOperationError);
    // An entry without data for a type no game plays here (roll call is run off the screen)
    // is refused too, not started with no game.
    auto offScreen = New<ClassroomActivity>();
    offScreen->Name = "Roll Call";
    offScreen->IsDigitalActivity = true;
    offScreen->HasActivityType = true;
    offScreen->VexelActivityType = VexelActivityType::RollCall;
    auto withoutData = New<ClassroomActivity>(
        *offScreen, New<ActivityDataContract>(New<CurriculumLessonEntry>(offScreen, Ref<Engine::Object>())),
        std::nullopt);
    EXPECT_FALSE(withoutData->IsValid());
    EXPECT_THROW(withoutData->Start(), Engine::InvalidOperationError);
    EXPECT_FALSE(ActivityManager::Instance().Current);
}

} // namespace
