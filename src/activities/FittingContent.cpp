/*
 * Finds content an activity can be played with and starts a run with it. EnsureCurriculumAndModel
 * comes first, since the searches read the collections it loads and the learning model it sets up.
 * FittingData then works through its sources in order: the adaptive selector, the curriculum
 * documents, data made of nothing, and the first matching lesson entry. StartRun takes the data
 * found and builds the sequence.
 */
#include "activities/FittingContent.h"

#include "activities/ActivityConfiguration.h"
#include "activities/ActivitySequence.h"
#include "activities/ActivityVariationExecutor.h"
#include "activities/ClassroomActivityStarter.h"
#include "activities/LearningContentSelector.h"
#include "activities/Requirements.h"
#include "activities/WordListActivityData.h"
#include "activities/WorldLevels.h"
#include "learning/AdaptiveLearning.h"
#include "learning/AdaptiveLearningMemoryStore.h"
#include "learning/Progression.h"
#include "learning/assets/CurriculumAssetMap.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CollectionManager.h"
#include "teacher/curriculum/CurriculumCourse.h"

#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <functional>

namespace Client::Activities {

// Each part is set up only if it is not there yet, so repeated calls do no further work.
void EnsureCurriculumAndModel() {
    if (!GameWorld::Learning::Assets::CurriculumAssetMap::Initialized()) {
        using GameWorld::Learning::Assets::CurriculumAssetMap;
        auto text = Engine::AssetStore::Load<Engine::TextAsset>(CurriculumAssetMap::MapAddress);
        CurriculumAssetMap::Initialize(CurriculumAssetMap::Read(text->Text()));
        // The text asset is released only after Read has parsed it into the map.
        Engine::AssetStore::Release(CurriculumAssetMap::MapAddress);
    }
    if (!Client::Teacher::CollectionManager::IsInitialized())
        Client::Teacher::CollectionManager::InitializeNonAsync(Client::Teacher::Collection::GameWorld);
    // This return skips the rest of the function, so set-up that does not depend on the
    // progression belongs above it.
    if (GameWorld::Core::Progression::IsInitialised())
        return;
    // The learning records go into an in-memory store made here for this progression.
    auto store = Engine::New<Client::ClientProgression::AdaptiveLearningMemoryStore>();
    auto levels = Client::Entities::ProgressionLevels::LevelsFactory::Create();
    GameWorld::Core::Progression::Initialize(
        Client::Entities::ProgressionCourses::CourseProgressionFactory::Create(levels), store, nullptr);
}

// Returns the first data that fits, or null when every source fails, so callers must check the
// result. With a category, only the selector and the documents are tried. With fromLesson set, the
// selector is skipped and the search begins at the documents.
Engine::Ref<ActivityData> FittingData(const Entities::ActivityLauncher::ActivityConfiguration& configuration,
                                      std::optional<Orvane::Wrenfold::Shared::LearningCategory> category,
                                      bool fromLesson, int32_t atLeast) {
    using namespace Client::Entities::ActivityLauncher;
    auto requirements = configuration.GetRequirements();
    // Raises the minimum but never lowers it: a requirement of 3 with atLeast 5 becomes 5, and
    // with atLeast 2 it stays 3.
    if (requirements)
        requirements->MinimumLearningElements = std::max(requirements->MinimumLearningElements, atLeast);
    // Without a category any data fits. With one, the data must be a word list of exactly that
    // category, so other kinds of data are turned down.
    auto fits = [&](const Engine::Ref<ActivityData>& data) {
        auto words = Engine::Cast<WordListActivityData>(data);
        return data && (!category || (words && words->Category() == *category));
    };
    if (!requirements->NonLearningElementActivity && !fromLesson) {
        LearningContentSelector selector(GameWorld::Core::Progression::Instance().AdaptiveLearning());
        LearningContentSelector::Instructions instructions;
        instructions.Requirements = requirements;
        instructions.ActivityType = configuration.Type();
        // The filter takes a shared list of categories, here holding just the one asked for.
        if (category)
            instructions.Filter = Engine::New<Requirements::LearningCategoryFilter>(
                std::make_shared<std::vector<Orvane::Wrenfold::Shared::LearningCategory>>(1, *category));
        auto content = selector.SelectLearningContent(instructions);
        if (!content.empty()) {
            // A configuration that cannot build data from learning elements throws
            // NotImplementedError, and the search moves on to the documents; other exceptions
            // leave the function.
            try {
                return configuration.CreateActivityData(content);
            } catch (const NotImplementedError&) {
            }
        }
    }
    // Document order decides: the first one that converts and fits wins, and later ones are not
    // looked at.
    for (const auto& document : Client::Teacher::CollectionManager::CurriculumObjects().Documents()) {
        auto object = Engine::Cast<Orvane::Curriculum::Data::Objects::CurriculumObject>(document);
        if (!object)
            continue;
        try {
            if (auto data = configuration.CreateActivityData(object); fits(data))
                return data;
        } catch (const std::exception&) {
            // Not content this activity can use; try the next document.
        }
    }
    // A game of no content and no document of its own (mindful breathing) plays with the data
    // it makes of nothing.
    if (requirements && requirements->NonLearningElementActivity && !category) {
        try {
            return configuration.CreateActivityData(
                std::vector<GameWorld::Learning::Core::Elements::LearningElementRef>{});
        } catch (const NotImplementedError&) {
        }
    }
    // A game whose data only a lesson gives plays the first lesson entry that holds it, as the
    // teacher starts it.
    if (!category)
        if (auto entry = FirstLessonEntry(configuration.Type()))
            return LessonActivityData(configuration, *entry);
    return {};
}

// Searches depth first and returns the first valid entry of the given type, or null when there is
// none or the collections are not initialised. A level's own lessons come before its sub-levels,
// and an entry in the first sub-level, however deep, comes before anything in the second.
Engine::Ref<Teacher::ClassroomActivity> FirstLessonEntry(Orvane::Curriculum::Data::VexelActivityType type,
                                                         std::string_view course,
                                                         std::optional<size_t> level) {
    using Client::Teacher::Level;
    // The search calls itself for sub-levels, so it is stored in a named std::function and
    // captured by reference; it must not outlive this call.
    std::function<Engine::Ref<Teacher::ClassroomActivity>(const Level&)> inLevel =
        [&](const Level& within) -> Engine::Ref<Teacher::ClassroomActivity> {
        for (const auto& lesson : within.Lessons)
            for (const auto& entry : lesson->DigitalActivities)
                if (entry && entry->VexelActivityType == type && entry->IsValid())
                    return entry;
        for (const auto& sub : within.CurriculumSubLevels)
            if (auto found = inLevel(*sub))
                return found;
        return {};
    };
    if (!Teacher::CollectionManager::IsInitialized())
        return {};
    for (const auto& each : Teacher::CollectionManager::CourseCollection()) {
        // The course is matched as a prefix of the display name, so a short text can match several
        // courses and an empty one matches them all.
        if (!each->DisplayName.starts_with(course))
            continue;
        if (level) {
            // Levels count from 1: in a course of three, level 2 reads Levels[1], while 0 or 4
            // finds nothing there.
            if (*level >= 1 && *level <= each->Levels.size())
                if (auto found = inLevel(*each->Levels[*level - 1]))
                    return found;
            // With a level given, the course's other levels are never searched; the next course
            // with a matching name is tried at the same level.
            continue;
        }
        for (const auto& within : each->Levels)
            if (auto found = inLevel(*within))
                return found;
    }
    return {};
}

Engine::Ref<ActivitySequence>
StartRun(const Engine::Ref<Entities::ActivityLauncher::ActivityConfiguration>& configuration,
         const Engine::Ref<ActivityData>& data, const Engine::Ref<ActivityVariationExecutor>& executor,
         bool classroom) {
    // A classroom run has no registrar. Any other run takes it from the learning model, so the
    // progression must be initialised before this call.
    auto registrar = classroom
                         ? Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar>()
                         : GameWorld::Core::Progression::Instance().AdaptiveLearning()->GetResultRegistrar();
    auto sequence = Engine::New<ActivitySequence>(configuration, data, executor, registrar);
    sequence->StartWhenReady();
    // A teacher platform activity is marked ready right here, after StartWhenReady; for other runs
    // this function leaves readiness alone.
    if (sequence->IsTeacherPlatformActivity())
        sequence->SetReady();
    return sequence;
}

} // namespace Client::Activities
