/*
 * Plays the built-in world from its first level to its last and checks that each level can supply
 * content for the launchers. WorldLoad builds new levels and courses over a store the test keeps,
 * so what was learnt survives a reload only through that store. The long test repeats one cycle:
 * choose content, register right answers, let pending work settle, load the world again.
 * Progression is a global instance, set up by WorldLoad and reset at the end.
 */
#include "activities/LearningContentSelector.h"
#include "activities/Requirements.h"
#include "activities/WorldLevels.h"

#include "learning/AdaptiveLearningMemoryStore.h"
#include "learning/Progression.h"

#include "support/curriculum/Collections.h"
#include "teacher/curriculum/CollectionManager.h"

#include "framework/flow/Flow.h"

#include <gtest/gtest.h>

using namespace Client::Entities::ActivityLauncher;
using Client::Teacher::CollectionManager;
using Engine::New;
using Engine::Ref;
using GameWorld::Core::Progression;
using Orvane::Wrenfold::Shared::LearningCategory;

namespace {
// The directory is set first because the initialisation that follows reads the curriculum.
void LoadBuiltInCurriculum() {
    Wrenfold::Testing::UsePackagedCurriculum(WF_CURRICULUM_DIR);
    CollectionManager::InitializeNonAsync(Client::Teacher::Collection::GameWorld);
}

/// The content needs of the world's launchers that choose their content: requirement kinds
/// and minimums as each activity type states them.
struct LauncherNeed {
    bool exclusion;
    // Empty means that no category is asked for, so NeedsOf adds no category filter.
    std::vector<LearningCategory> categories;
    int minimum;
};
const std::vector<LauncherNeed>& LauncherNeeds() {
    constexpr auto R = LearningCategory::ReadUnderstandWord;
    constexpr auto L = LearningCategory::ListenUnderstandWord;
    // Built once and handed out by reference. The order matters for the third entry, which needs
    // eight elements and has no filters: the long test plays it by index.
    static const std::vector<LauncherNeed> needs{
        {true, {R, L}, 7}, {false, {}, 6}, {false, {}, 8},    {true, {R, L}, 5}, {true, {R, L}, 6},
        {true, {R, L}, 3}, {true, {}, 8},  {true, {R, L}, 4}, {true, {R}, 3},    {true, {R}, 4},
        {true, {R, L}, 1}, {true, {}, 4},  {true, {}, 3},     {true, {R}, 3},    {true, {L}, 3},
        {false, {L}, 3},   {true, {L}, 5}, {false, {}, 3}};
    return needs;
}

// The category requirement is added only for a non-empty list, since one made from an empty list
// would refuse every element.
Ref<RequirementCollection> NeedsOf(const LauncherNeed& need) {
    auto requirements = New<RequirementCollection>();
    if (need.exclusion)
        requirements->Filters->push_back(Requirements::RequireExclusion::Default());
    if (!need.categories.empty())
        requirements->Filters->push_back(New<Requirements::RequireLearningCategory>(need.categories));
    requirements->MinimumLearningElements = need.minimum;
    return requirements;
}

// Stands for a fresh start of the world: levels and courses are made anew, while the given store
// brings earlier results back in.
void WorldLoad(const Ref<Client::ClientProgression::AdaptiveLearningMemoryStore>& store) {
    auto levels = Client::Entities::ProgressionLevels::LevelsFactory::Create();
    Progression::Initialize(Client::Entities::ProgressionCourses::CourseProgressionFactory::Create(levels),
                            store, nullptr);
}

// Steps the transients, then frees the objects waiting for deletion. Three passes let work that
// one pass sets off be handled in the next.
void Settle() {
    for (int i = 0; i < 3; ++i) {
        Tech::Flow::Transient::StepAll();
        Engine::Object::FreePending();
    }
}
} // namespace

// Compares each level with the document table at the same index, so a swapped pair fails as well
// as a missing one. The courses must share the same level objects, the first starting at level 0
// and the last ending at level 10.
TEST(WorldProgression, TheElevenLevelsComeFromTheWorldDocumentInTeachingOrder) {
    LoadBuiltInCurriculum();
    auto levels = Client::Entities::ProgressionLevels::LevelsFactory::Create();
    ASSERT_EQ(levels.size(), 11u);
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(levels[i]->ID.ToString(),
                  Client::Entities::ProgressionLevels::WorldLevelDocuments[i].DocumentId);
    auto courses = Client::Entities::ProgressionCourses::CourseProgressionFactory::Create(levels);
    ASSERT_EQ(courses.size(), 2u);
    EXPECT_EQ(courses[0]->Levels.front(), levels[0]);
    EXPECT_EQ(courses[1]->Levels.back(), levels[10]);
}

// Each pass is one activity. A level may take many passes, but the launchers' needs are checked
// only on the pass that first reaches it.
TEST(WorldProgression, AChildWhoAlwaysAnswersRightGetsThroughEveryLevelWithContentForEveryLauncher) {
    LoadBuiltInCurriculum();
    auto store = New<Client::ClientProgression::AdaptiveLearningMemoryStore>();
    WorldLoad(store);
    std::vector<std::string> reached;
    int activities = 0;
    while (true) {
        // Fetched again on every pass, because WorldLoad at the end of the previous one set the
        // progression up anew.
        auto& root = Progression::Instance();
        auto level = root.CourseProgression()->CurrentLevel();
        ASSERT_TRUE(level);
        // Comparing with the last name alone is enough to spot a new level, as the current level
        // stays the same until it is cleared.
        if (reached.empty() || reached.back() != level->Name) {
            reached.push_back(level->Name);
            // At the start of each level every launcher that chooses its content finds enough.
            LearningContentSelector selector(root.AdaptiveLearning());
            for (const auto& need : LauncherNeeds())
                EXPECT_EQ(selector.SelectLearningContent(NeedsOf(need), VexelActivityType::VocabCheck).size(),
                          static_cast<size_t>(need.minimum))
                    << level->Name << " minimum " << need.minimum;
        }
        // Comes after the launcher check, so the last level's content is checked on arrival too.
        if (level->IsCompleted)
            break; // the last level was cleared: the chain stays on it
        // One activity of eight answered right, then the world loads again.
        LearningContentSelector selector(root.AdaptiveLearning());
        auto content =
            selector.SelectLearningContent(NeedsOf(LauncherNeeds()[2]), VexelActivityType::VocabCheck);
        ASSERT_FALSE(content.empty());
        for (const auto& element : content)
            root.AdaptiveLearning()->GetResultRegistrar()->RegisterResult(element, true);
        // Results are given time to take effect before the reload, which replaces the progression
        // they were registered with.
        Settle();
        WorldLoad(store);
        // Bounds the loop: a level that never completes fails the test by name instead of running
        // forever.
        ASSERT_LT(++activities, 2000) << "stuck on " << level->Name;
    }
    // Eleven names in a row means that no level was skipped or visited twice.
    EXPECT_EQ(reached.size(), 11u);
    EXPECT_EQ(Progression::Instance().CourseProgression()->Levels().size(), 11u);
    for (const auto& level : Progression::Instance().CourseProgression()->Levels())
        EXPECT_TRUE(level->IsCompleted) << level->Name;
    Progression::Reset();
}
