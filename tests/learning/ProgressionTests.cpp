/*
 * Runs chains of levels against stored mastery points and checks which level is current, what is
 * unlocked and which learning elements the model offers. World holds the pieces in the order they
 * depend on each other: level documents, levels, courses and stored points, from which a model and
 * then a progression are built. The progression judges levels through the model's mastery checker,
 * and the model hides locked items through a filter made from the progression. The last test
 * drives the same parts through the process-wide root.
 */
#include "LearningFixtures.h"

#include "learning/CourseProgression.h"
#include "learning/Progression.h"

#include "curriculum/DocumentLink.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace LearningTests;
using namespace GameWorld::Progression::Core;
namespace Docs = Orvane::Curriculum::Data::Documents;
using LevelDocument = Docs::Progression::ProgressionLevelDataDocument;

namespace {
// A level over a given document link that can write its unlock and completion hooks to a log, so
// that a test can check their order.
class TestLevel : public ProgressionLevel {
public:
    explicit TestLevel(Docs::Link<LevelDocument> link) : _link(std::move(link)) {}
    Docs::Link<LevelDocument> GetProgressionLevelDataLink() const override { return _link; }
    // Not owned, so the vector must outlive the level's last hook. While it is null the hooks stay
    // quiet.
    std::vector<std::string>* Log = nullptr;

protected:
    void OnUnlocked() override {
        if (Log)
            Log->push_back("unlocked " + Name);
    }
    void OnCompleted() override {
        if (Log)
            Log->push_back("completed " + Name);
    }

private:
    Docs::Link<LevelDocument> _link;
};

/// Level documents in an object store, levels over them and courses of those levels.
struct World {
    Ref<Orvane::Curriculum::Data::DocumentLinkCollection> objects =
        New<Orvane::Curriculum::Data::DocumentLinkCollection>("objects");
    Ref<RecordingStore> store = New<RecordingStore>();
    std::vector<Ref<ProgressionLevel>> levels;
    CourseList courses;

    // Registers a document under the id and builds a level over it. The order of calls is the
    // order of the levels vector, which most tests pass on as the course. The level joins the
    // vector only after it is built, so a refused one never gets in.
    Ref<ProgressionLevel> Level(const char* id, std::vector<ProgressionElementRef> items) {
        auto data = New<Objects::ProgressionLevelData>();
        data->ID = id;
        data->Name = id;
        data->ProgressionElements = std::move(items);
        objects->Register(data);
        auto link = New<Orvane::Curriculum::Data::DocumentLinkT<LevelDocument>>(
            Orvane::Curriculum::Data::DocumentID(id));
        // The level finds its document through this link, so the binding must come before the
        // level is built. The test with the id "gone" shows the refusal of a link that leads
        // nowhere.
        link->Bind(objects, objects);
        auto level = New<TestLevel>(link);
        levels.push_back(level);
        return level;
    }
    /// A course of the given levels.
    void Course(std::vector<Ref<ProgressionLevel>> members) {
        // The course data is collected by level id from the object store, so the members must come
        // from Level of the same World. Each call adds one more course after the earlier ones.
        auto data = New<Objects::ProgressionCourseData>();
        for (const auto& level : members)
            data->ProgressionLevels.push_back(objects->Get<Objects::ProgressionLevelData>(level->ID));
        courses.push_back(New<ProgressionCourse>(*data, members));
    }
    // Gives the first words of the list three points, enough for mastery, separately for each
    // category. With read 8 and listen 7, words 0 to 6 are mastered in both categories and word 7
    // in Read alone. Call it before the model is built, because the model starts from the stored
    // points.
    void Master(const std::vector<Ref<CurriculumWord>>& words, size_t read, size_t listen) {
        for (size_t i = 0; i < words.size(); ++i) {
            if (i < read)
                store->Stored.push_back(Points(words[i], Read, 3));
            if (i < listen)
                store->Stored.push_back(Points(words[i], Listen, 3));
        }
    }
    static LearningElementRawData Points(const Ref<CurriculumWord>& word, LearningCategory category,
                                         int32_t points) {
        LearningElementRawData record;
        record.ID = word->ID.ToString();
        record.LearningCategory = category;
        record.Points = points;
        return record;
    }
    /// What a world load does: the model from the stored points, then the chain started and advanced.
    std::pair<Ref<ProgressionAdaptiveLearning>, Ref<CourseProgression>> Load() {
        auto model = New<ProgressionAdaptiveLearning>(courses, store, nullptr);
        auto progression =
            New<CourseProgression>(courses, model->GetMasteryChecker(), model->LearningElements);
        // The handler is attached before Start so that the first level's start already installs a
        // lock. It holds both objects weakly: the progression keeps the handler, and a strong
        // reference back to the progression would keep it alive for good. A new filter is made
        // each time because a lock does not follow later unlocks.
        progression->OnStateChanged.Add([model = Engine::Weak<ProgressionAdaptiveLearning>(model),
                                         p = Engine::Weak<CourseProgression>(progression)] {
            model->SetInternalFilter(New<LevelLockFilter>(*p));
        });
        // Next moves on from the current level, so Start has to set one first.
        progression->Start();
        progression->Next();
        return {model, progression};
    }
};

// The ids are the prefix and a number from zero, so Words("a", 2) gives "a0" and "a1".
std::vector<Ref<CurriculumWord>> Words(const std::string& prefix, int count) {
    std::vector<Ref<CurriculumWord>> words;
    for (int i = 0; i < count; ++i)
        words.push_back(Word((prefix + std::to_string(i)).c_str()));
    return words;
}
std::vector<ProgressionElementRef> Items(const std::vector<Ref<CurriculumWord>>& words) {
    return std::vector<ProgressionElementRef>(words.begin(), words.end());
}
} // namespace

TEST(CourseProgression, TheNextLevelOpensWithEightOfTenWordsMasteredInBothCategoriesAndNotWithSeven) {
    struct Case {
        size_t read, listen;
        const char* current;
    };
    // A word counts only when both of its categories are mastered. The last case has 17 of 20
    // elements mastered, which is 85 percent, yet only seven words have both, so the first level
    // stays current.
    for (auto [read, listen, current] : {Case{8, 8, "second"}, Case{8, 7, "first"}, Case{10, 7, "first"}}) {
        World world;
        auto words = Words("w", 10);
        auto first = world.Level("first", Items(words));
        world.Level("second", {Word("later")});
        world.Course(world.levels);
        world.Master(words, read, listen);
        auto [model, progression] = world.Load();
        EXPECT_EQ(progression->CurrentLevel()->ID.ToString(), current) << read << "/" << listen;
        EXPECT_EQ(first->IsCompleted, std::string(current) == "second");
        // Only the open levels' items are offered.
        bool laterOffered = !model->GetAllLearningElements(FilterRef()).empty() &&
                            model->GetAllLearningElements(FilterRef()).front()->ElementID() == "later";
        // Looking at the front element is enough, because items of the most advanced open level
        // are sorted first.
        EXPECT_EQ(laterOffered, std::string(current) == "second");
    }
}

TEST(CourseProgression, MasteredLevelsCompleteInOneStepAndEachStartRaisesAStateChange) {
    World world;
    std::vector<std::string> log;
    auto a = Words("a", 1), b = Words("b", 1), c = Words("c", 1);
    // A braced list is evaluated from left to right, so the levels are created, and later chained,
    // as A, B, C.
    for (auto& level : {world.Level("A", Items(a)), world.Level("B", Items(b)), world.Level("C", Items(c))})
        static_cast<TestLevel&>(*level).Log = &log;
    world.Course(world.levels);
    world.Master(a, 1, 1);
    world.Master(b, 1, 1);
    // Built by hand instead of through Load, so that the counter is attached before Start and Next
    // can be tried too early.
    auto model = New<ProgressionAdaptiveLearning>(world.courses, world.store, nullptr);
    auto progression =
        New<CourseProgression>(world.courses, model->GetMasteryChecker(), model->LearningElements);
    int changes = 0;
    progression->OnStateChanged.Add([&] { ++changes; });
    EXPECT_THROW(progression->Next(), Engine::NullReferenceError);
    progression->Start();
    // One call passes both mastered levels and stops at C, the first one with words still to
    // learn.
    EXPECT_EQ(progression->Next()->ID.ToString(), "C");
    // One change each for the starts of A, B and C; completing a level adds none of its own.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"unlocked A", "completed A", "unlocked B", "completed B",
                                             "unlocked C"}));
    // Completing a level does not lock it again, so its words stay on offer.
    EXPECT_TRUE(world.levels[0]->IsUnlocked);
}

TEST(CourseProgression, ClearingEveryLevelRestartsTheLastAndTellsLateSubscribersAtOnce) {
    World world;
    auto a = Words("a", 1), b = Words("b", 1);
    world.Level("A", Items(a));
    world.Level("B", Items(b));
    world.Course(world.levels);
    world.Master(a, 1, 1);
    world.Master(b, 1, 1);
    auto model = New<ProgressionAdaptiveLearning>(world.courses, world.store, nullptr);
    auto progression =
        New<CourseProgression>(world.courses, model->GetMasteryChecker(), model->LearningElements);
    int cleared = 0, late = 0;
    progression->AddAllLevelsCleared([&] { ++cleared; });
    progression->Start();
    // B is mastered too, but no level follows it. It is completed, the cleared callbacks run, and
    // B is started again, which is why it ends up both completed and unlocked.
    EXPECT_EQ(progression->Next()->ID.ToString(), "B");
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(world.levels[1]->IsCompleted && world.levels[1]->IsUnlocked);
    // Everything is cleared by now, so the callback runs during the subscription itself and not at
    // some later event.
    progression->AddAllLevelsCleared([&] { ++late; });
    EXPECT_EQ(late, 1);
}

TEST(CourseProgression, LevelsWithoutWordsNeverCompleteAndBrokenLevelDocumentsAreRefused) {
    World world;
    auto word = Word("w");
    world.Level("sentences", {Sentence("s", {word})});
    world.Level("after", {word});
    world.Course(world.levels);
    // The word is mastered and the sentence gets nine points below, so a lack of points cannot be
    // what keeps the first level open.
    world.store->Stored = {World::Points(word, Read, 3), World::Points(word, Listen, 3)};
    LearningElementRawData sentence;
    sentence.ID = "s";
    sentence.Points = 9;
    world.store->Stored.push_back(sentence);
    auto [model, progression] = world.Load();
    EXPECT_EQ(progression->CurrentLevel()->ID.ToString(), "sentences");
    // The level holds a sentence but no word of its own, so its progress is not a number. Such a
    // value is never equal to or above a threshold, and the level stays current.
    EXPECT_TRUE(std::isnan(world.levels[0]->GetProgress(*model->GetMasteryChecker())));

    auto unbound = New<Orvane::Curriculum::Data::DocumentLinkT<LevelDocument>>(
        Orvane::Curriculum::Data::DocumentID("gone"));
    try {
        New<TestLevel>(unbound);
        // Fails the test if the constructor accepts the link; the catch below then never gets to
        // check the message.
        FAIL() << "a level without its document was built";
    } catch (const Engine::InvalidOperationError& error) {
        EXPECT_EQ(std::string(error.what()), "ProgressionLevelData of ID gone could not be found!");
    }
    // A null item among valid ones is enough to refuse the whole level.
    EXPECT_THROW(world.Level("holes", {word, nullptr}), Engine::InvalidOperationError);
}

TEST(CourseProgression, TheLevelLockIsASnapshotOfTheUnlockedLevels) {
    World world;
    auto a = Words("a", 2), b = Words("b", 2);
    world.Level("A", Items(a));
    world.Level("B", Items(b));
    world.Course(world.levels);
    auto model = New<ProgressionAdaptiveLearning>(world.courses, world.store, nullptr);
    auto progression =
        New<CourseProgression>(world.courses, model->GetMasteryChecker(), model->LearningElements);
    progression->Start();
    auto lock = New<LevelLockFilter>(*progression);
    EXPECT_TRUE(lock->IsValid(*model->LearningElements->Get("a1", Read)));
    EXPECT_FALSE(lock->IsValid(*model->LearningElements->Get("b0", Read)));
    // Starting B unlocks it, but the lock made before still refuses b0 while a new one lets it
    // through. Whoever installs a lock must therefore replace it after each unlock.
    progression->StartLevel(world.levels[1]);
    EXPECT_FALSE(lock->IsValid(*model->LearningElements->Get("b0", Read)));
    EXPECT_TRUE(New<LevelLockFilter>(*progression)->IsValid(*model->LearningElements->Get("b0", Listen)));
}

TEST(SortByProgression, TheMostAdvancedLevelComesFirstAndASharedItemRanksByItsEarliestLevel) {
    World world;
    auto shared = Word("shared");
    auto l1 = world.Level("L1", {Word("one"), shared});
    auto l2 = world.Level("L2", {Word("two")});
    auto l3 = world.Level("L3", {Word("three"), shared});
    auto l4 = world.Level("L4", {Word("four")});
    world.Course({l1, l2});
    world.Course({l3, l4});
    auto model = New<ProgressionAdaptiveLearning>(world.courses, world.store, nullptr);
    // No element has points yet, so the level alone decides the order. "shared" sits in L1 and L3
    // and ranks with "one" from L1. Within one rank the Read elements come before the Listen ones,
    // which is why the two words of L1 alternate.
    auto order = Keys(model->GetAllLearningElements(FilterRef()));
    EXPECT_EQ(order, (std::vector<std::string>{"four:0", "four:1", "three:0", "three:1", "two:0", "two:1",
                                               "one:0", "shared:0", "one:1", "shared:1"}));
    // With both of the most advanced item's elements used, the least mastered come next.
    model->LearningElements->Get("four", Read)->Mastery().SetPoints(1);
    EXPECT_EQ(model->Next<CurriculumWord>(FilterRef())->Key(), "four:1");
    model->LearningElements->Get("four", Listen)->Mastery().SetPoints(1);
    EXPECT_EQ(model->Next<CurriculumWord>(FilterRef())->Key(), "three:0");

    // The sorter takes course data and not courses, so the same two courses are put together again
    // from the stored level documents.
    std::vector<Ref<Objects::ProgressionCourseData>> data;
    for (const auto& course : {std::vector{l1, l2}, std::vector{l3, l4}}) {
        auto courseData = New<Objects::ProgressionCourseData>();
        for (const auto& level : course)
            courseData->ProgressionLevels.push_back(
                world.objects->Get<Objects::ProgressionLevelData>(level->ID));
        data.push_back(courseData);
    }
    SortByProgression forwards(data);
    // Levels are numbered from zero across the courses, so L1 is 0 and L3 is 2. Used directly in
    // forward order, the sorter gives "shared" its last level, while the model's own order above
    // ranked it by its first.
    EXPECT_EQ(forwards.SortKey(*model->LearningElements->Get("shared", Read)), 2);
    EXPECT_EQ(forwards.SortKey(*model->LearningElements->Get("one", Read)), 0);
    // An item that belongs to no level has no rank, and asking for one throws instead of sorting
    // it to an end.
    EXPECT_THROW(forwards.SortKey(*Element(Word("nowhere"))), KeyNotFoundError);
}

TEST(CourseProgression, SetProgressAndSetToLevelMovePointsInMemoryOnly) {
    World world;
    auto a = Words("a", 4), b = Words("b", 5), c = Words("c", 1);
    world.Level("A", Items(a));
    world.Level("B", Items(b));
    world.Level("C", Items(c));
    world.Course(world.levels);
    world.Master(a, 4, 4);
    auto model = New<ProgressionAdaptiveLearning>(world.courses, world.store, nullptr);
    const auto& checker = *model->GetMasteryChecker();
    // All four words start out mastered, so reaching one half means taking points away. The change
    // shows in the progress at once, but no result is saved to the store.
    world.levels[0]->SetProgress(0.5f, *model->LearningElements, checker);
    EXPECT_FLOAT_EQ(world.levels[0]->GetProgress(checker), 0.5f);
    EXPECT_TRUE(world.store->Saved.empty());

    auto progression =
        New<CourseProgression>(world.courses, model->GetMasteryChecker(), model->LearningElements);
    progression->Start();
    // C is unlocked by hand so that the jump back to B has something to lock again.
    progression->StartLevel(world.levels[2]);
    progression->SetToLevel("B");
    // Going to B lifts A from one half to at least the 0.8 that completes a level, and keeps B
    // below it so that B remains the level to play.
    EXPECT_GE(world.levels[0]->GetProgress(checker), 0.8f);
    EXPECT_LT(world.levels[1]->GetProgress(checker), 0.8f);
    EXPECT_FALSE(world.levels[2]->IsUnlocked);
    EXPECT_EQ(progression->CurrentLevel(), world.levels[1]);
    EXPECT_THROW(progression->SetToLevel("nowhere"), KeyNotFoundError);
}

TEST(DummyCourseProgression, StartsNothingAndTheModelOffersEverything) {
    auto progression = New<DummyCourseProgression>();
    int cleared = 0;
    progression->AddAllLevelsCleared([&] { ++cleared; });
    progression->Start();
    // Even after Start there is no level to return, and the empty chain does not count as cleared
    // either.
    EXPECT_FALSE(progression->Next());
    EXPECT_FALSE(progression->CurrentLevel());
    EXPECT_TRUE(progression->Levels().empty());
    EXPECT_EQ(cleared, 0);
}

TEST(Progression, TheRootKeepsTheLevelLockInStepAndIsReplacedByTheNextInitialisation) {
    // The root is shared by the whole process, so the test clears whatever an earlier one may have
    // left before it checks the empty state.
    GameWorld::Core::Progression::Reset();
    EXPECT_FALSE(GameWorld::Core::Progression::IsInitialised());
    EXPECT_THROW(GameWorld::Core::Progression::Instance(), Engine::InvalidOperationError);

    World world;
    std::vector<std::vector<Ref<CurriculumWord>>> words;
    for (const char* id : {"L1", "L2", "L3", "L4"}) {
        words.push_back(Words(id, 10));
        world.Level(id, Items(words.back()));
    }
    world.Course(world.levels);
    world.Master(words[0], 10, 10);
    world.Master(words[1], 10, 10);
    GameWorld::Core::Progression::Initialize(world.courses, world.store, nullptr);

    auto& root = GameWorld::Core::Progression::Instance();
    ASSERT_TRUE(GameWorld::Core::Progression::IsInitialised());
    // Initialize starts the chain and moves it on by itself: L1 and L2 are mastered, so L3 is
    // current without a call to Start or Next here.
    EXPECT_EQ(root.CourseProgression()->CurrentLevel(), world.levels[2]);
    EXPECT_TRUE(root.Quests());
    // Read and Listen for the three open levels' thirty words; the fourth level stays locked.
    auto offered = root.AdaptiveLearning()->GetAllLearningElements(nullptr);
    EXPECT_EQ(offered.size(), 60u);
    // The words are named after their level, such as "L40" for the first word of L4, so the first
    // two characters tell where an element belongs.
    for (const auto& element : offered)
        EXPECT_NE(element->ElementID().ToString().substr(0, 2), "L4");

    auto model = New<ListModel>(Items(words[3]), world.store);
    GameWorld::Core::Progression::Initialize(model, New<DummyCourseProgression>());
    // The second Initialize replaces the first root without a Reset in between, so the instance is
    // fetched again here; the reference taken earlier belongs to the replaced one.
    EXPECT_EQ(GameWorld::Core::Progression::Instance().AdaptiveLearning().Get(), model.Get());
    // No level starts under the do-nothing progression, so no lock hides anything.
    EXPECT_EQ(model->GetAllLearningElements(nullptr).size(), 20u);
    // Leaves no root behind for the tests that run later in the same process.
    GameWorld::Core::Progression::Reset();
}
