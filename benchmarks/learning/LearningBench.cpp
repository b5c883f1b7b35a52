// Choosing content among 10,000 learning elements: 5,000 words in ten unlocked levels of two
// courses, in both categories, with points spread over 0..4. The budget is 5 ms per choice.
#include "activities/LearningContentSelector.h"
#include "activities/Requirements.h"

#include "learning/CourseProgression.h"
#include "learning/Sorters.h"

#include "curriculum/DocumentLink.h"
#include "curriculum/Guid.h"

#include "framework/general/Rand.h"

#include <benchmark/benchmark.h>

namespace {
using namespace GameWorld::Learning::Core;
using namespace GameWorld::Progression::Core;
using namespace GameWorld::Learning::Core::Services;
namespace Objects = Orvane::Curriculum::Data::Objects;
namespace Docs = Orvane::Curriculum::Data::Documents;
using LevelDocument = Docs::Progression::ProgressionLevelDataDocument;

// The least a concrete level needs: it hands back the link it was given and does nothing when
// unlocked or completed.
class BenchLevel : public ProgressionLevel {
public:
    explicit BenchLevel(Docs::Link<LevelDocument> link) : _link(std::move(link)) {}
    Docs::Link<LevelDocument> GetProgressionLevelDataLink() const override { return _link; }

protected:
    void OnUnlocked() override {}
    void OnCompleted() override {}

private:
    Docs::Link<LevelDocument> _link;
};

/// Passes one category, as the content selector asks for each category in turn.
class CategoryFilter : public Services::LearningElementFilter {
public:
    explicit CategoryFilter(LearningCategory category) : _category(category) {}
    bool IsValid(const ILearningElement& element) const override { return element.Category() == _category; }

private:
    LearningCategory _category;
};

// A store that keeps nothing and finds nothing, so no saved results reach the model and its points
// come only from the constructor of Model.
class TrivialStore : public IAdaptiveLearningDataStore {
public:
    TrivialStore() : IAdaptiveLearningDataStore("TrivialStore") {}
    // The co_return is what makes this empty body a coroutine; without it the function would end
    // without returning a Routine.
    Tech::Flow::Routine SaveResult(Tech::Fernwick::RegisteredResult, bool) override { co_return; }
    Tech::Flow::Routine Initialise() override { co_return; }
    std::vector<LearningElementRawData> GetAll() const override { return {}; }
    std::optional<LearningElementRawData> Get(const std::string&, LearningCategory) const override {
        return std::nullopt;
    }
};

// Builds the whole learning model in its constructor, which the benchmarks run before their timed
// loops. The order matters: courses first, then the learning made from them, then the progression
// that uses the learning's mastery checker and elements, and last the filter that needs the
// progression.
struct Model {
    Engine::Ref<Orvane::Curriculum::Data::DocumentLinkCollection> objects =
        Engine::New<Orvane::Curriculum::Data::DocumentLinkCollection>("objects");
    Engine::Ref<ProgressionAdaptiveLearning> learning;
    Engine::Ref<CourseProgression> progression;

    Model() {
        CourseList courses;
        for (int c = 0; c < 2; ++c) {
            auto courseData = Engine::New<Objects::ProgressionCourseData>();
            std::vector<Engine::Ref<ProgressionLevel>> levels;
            for (int l = 0; l < 5; ++l) {
                auto data = Engine::New<Objects::ProgressionLevelData>();
                // The ID has to be set before the data is registered, because the link below is
                // made from the same ID.
                data->ID = Orvane::Curriculum::Data::DocumentID::NewRandom();
                for (int w = 0; w < 500; ++w) {
                    auto word = Engine::New<Objects::CurriculumWord>();
                    word->ID = Orvane::Curriculum::Data::DocumentID::NewRandom();
                    data->ProgressionElements.push_back(word);
                }
                objects->Register(data);
                auto link = Engine::New<Orvane::Curriculum::Data::DocumentLinkT<LevelDocument>>(data->ID);
                // Binds the link to the collection that the level's data was registered in just
                // above, so the level can be traced to its data through its ID.
                link->Bind(objects, objects);
                levels.push_back(Engine::New<BenchLevel>(link));
                // The course data and the list of levels are filled in the same pass, so entry l
                // of one matches entry l of the other.
                courseData->ProgressionLevels.push_back(data);
            }
            courses.push_back(Engine::New<ProgressionCourse>(*courseData, levels));
        }
        learning = Engine::New<ProgressionAdaptiveLearning>(courses, Engine::New<TrivialStore>(), nullptr);
        // Points from 0 to 4 are dealt out at random, so the elements differ in mastery and the
        // choice has real filtering and ordering to do.
        for (const auto& element : learning->GetAllLearningElementsUnfiltered())
            element->Mastery().SetPoints(Tech::General::Rand::NextInt(5));
        progression = Engine::New<CourseProgression>(courses, learning->GetMasteryChecker(),
                                                     learning->LearningElements);
        // Every level is started before the lock filter is installed, so that locked levels do not
        // shrink the set to choose from.
        for (const auto& level : progression->Levels())
            progression->StartLevel(level);
        learning->SetInternalFilter(Engine::New<LevelLockFilter>(*progression));
    }
};
} // namespace

static void ChooseEightWordsOfOneCategory(benchmark::State& state) {
    Model model;
    // 2 courses of 5 levels of 500 words are 5000 words, and each counts once in both categories:
    // 10000. The check stops a changed setup from being timed as if it were this size.
    if (model.learning->GetAllLearningElementsUnfiltered().size() != 10000)
        state.SkipWithError("the model does not hold 10,000 elements");
    // Built once outside the loop, so only the choice is timed. The first filter leaves one
    // category, half of the 10000 elements, and the second takes out those already mastered.
    FilterList filters{Engine::New<CategoryFilter>(LearningCategory::ListenUnderstandWord),
                       Engine::New<Services::NonMasteredOnlyFilter>()};
    for (auto _ : state) {
        auto chosen = model.learning->Next<Objects::CurriculumWord>(8, filters);
        // A choice that came back short could look fast, so it is reported as an error and not as
        // a good time.
        if (chosen.size() != 8)
            state.SkipWithError("fewer than eight words were chosen");
        benchmark::DoNotOptimize(chosen);
    }
}
BENCHMARK(ChooseEightWordsOfOneCategory)->Unit(benchmark::kMillisecond);

/// What a launcher asks: both categories walked, the lower-mastered group of eight taken.
static void SelectContentForALauncher(benchmark::State& state) {
    Model model;
    // The selector works on the learning of this model, so the internal lock filter set there is
    // in place for its choices too.
    Client::Entities::ActivityLauncher::LearningContentSelector selector(model.learning);
    for (auto _ : state) {
        // Made anew for each choice, so the time includes building the requirements as well as
        // selecting by them.
        auto requirements = Engine::New<Client::Entities::ActivityLauncher::RequirementCollection>();
        requirements->Filters->push_back(
            Client::Entities::ActivityLauncher::Requirements::RequireLearningCategory::Both());
        auto chosen = selector.SelectLearningContent(requirements,
                                                     Orvane::Curriculum::Data::VexelActivityType::VocabCheck);
        if (chosen.size() != 8)
            state.SkipWithError("fewer than eight elements were chosen");
        // Marks the result as used, so the compiler cannot drop the work that produced it.
        benchmark::DoNotOptimize(chosen);
    }
}
BENCHMARK(SelectContentForALauncher)->Unit(benchmark::kMillisecond);
