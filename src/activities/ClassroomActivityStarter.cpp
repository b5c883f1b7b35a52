/*
 * Connects lesson entries to the activity framework through registered callbacks. The installer
 * registers two makers that turn classroom word lists into activity data, and gives
 * ClassroomActivity one function that names the data an activity type expects and one that starts
 * a run. Starting resolves the entry's data, then hands it with the configuration to a coroutine
 * that picks the place, builds the sequence and delivers it through a future. The caller therefore
 * gets the future before the run exists.
 */
#include "activities/ClassroomActivityStarter.h"

#include "activities/ActivityConfigurations.h"
#include "activities/ActivityDataExtensions.h"
#include "activities/ActivitySequence.h"
#include "activities/PhonicsWordListActivityData.h"
#include "activities/WordListActivityData.h"

#include "learning/AdaptiveLearning.h"
#include "learning/ClassroomCurriculumObjects.h"
#include "learning/Progression.h"
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Future.h"

#include "engine/core/TypeIndexNames.h"

#include <typeinfo>

namespace Client::Activities {

namespace {

using Entities::ActivityLauncher::ActivityConfigurations;
using GameWorld::Learning::Core::Elements::LearningElement;
using Orvane::Curriculum::Data::Objects::CurriculumWord;

// A source of another kind gives null here, before LessonWords could throw for it.
Engine::Ref<Engine::Object> MakeWordListData(const Engine::Ref<Engine::Object>& source, bool withRetriever) {
    auto list = Engine::Cast<Classroom::Curriculum::CurriculumWordList>(source);
    if (!list)
        return {};
    auto data = Engine::New<WordListActivityData>(LessonWords(source, withRetriever), list->ToString());
    data->SourceCurriculumDocumentId = list->ID.ToString();
    return data;
}

// The unnamed flag keeps the signature the same as the other maker's; this data is built from the
// list object itself, not from converted words.
Engine::Ref<Engine::Object> MakePhonicsWordListData(const Engine::Ref<Engine::Object>& source, bool) {
    auto list = Engine::Cast<Classroom::Curriculum::CurriculumPhonicsWordList>(source);
    if (!list)
        return {};
    return Engine::New<PhonicsWordListActivityData>(
        Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>(list.Get()));
}

/// Builds the run of a lesson entry once its place is chosen, and starts it; the future carries
/// the run.
class ClassroomRunStart : public Tech::Flow::Coroutine {
public:
    using Result = Tech::Flow::Future<Engine::Ref<ActivitySequence>>;

    // The base is built before the three members, and Run reads those members, so the first step
    // of Run must come after construction has finished.
    ClassroomRunStart(Engine::Ref<Entities::ActivityLauncher::ActivityConfiguration> configuration,
                      Engine::Ref<ActivityData> data, Engine::Ref<Result> result)
        : Coroutine([this] { return Run(); }, "ClassroomRunStart", true),
          _configuration(std::move(configuration)), _data(std::move(data)), _result(std::move(result)) {}

private:
    Tech::Flow::Routine Run() {
        // The starter drops its reference to this coroutine at once, so the routine holds one of
        // its own; the members it uses then last until Run ends.
        Engine::Ref<ClassroomRunStart> keep(this);
        auto executor = _configuration->CreateActivityVariationExecutor();
        // The place is chosen and the character dressed before the sequence is built with this
        // executor. A configuration may give no executor, and the run then goes on without a place
        // of its own.
        if (executor)
            co_yield executor->Initialise();
        auto sequenceConfig = Engine::New<ActivitySequenceConfiguration>();
        sequenceConfig->GrowthMindsetSequenceEnabled = false;
        // Null stands where StartRun passes its result registrar, so this run gets none, like the
        // classroom runs there.
        auto sequence =
            Engine::New<ActivitySequence>(_configuration, _data, executor, nullptr, sequenceConfig);
        sequence->StartWhenReady();
        // Set last, so whoever waits on the future receives a sequence that has already been told
        // to start when ready.
        _result->Set(sequence);
    }

    Engine::Ref<Entities::ActivityLauncher::ActivityConfiguration> _configuration;
    Engine::Ref<ActivityData> _data;
    Engine::Ref<Result> _result;
};

} // namespace

std::vector<WordElement> LessonWords(const Engine::Ref<Engine::Object>& source, bool withRetriever) {
    auto list = Engine::Cast<Classroom::Curriculum::CurriculumWordList>(source);
    if (!list)
        throw Entities::ActivityLauncher::NotImplementedError("Only a word list gives a game its words");
    // The flag goes into the model retriever, which decides where the elements come from; the
    // list's own text is passed along with its words.
    return ActivityDataExtensions::Convert(list->Words, ActivityDataExtensions::ModelRetriever(withRetriever),
                                           list->ToString());
}

Engine::Ref<ActivityData>
LessonActivityData(const Entities::ActivityLauncher::ActivityConfiguration& configuration,
                   const Teacher::ClassroomActivity& activity) {
    // An entry without a contract, or whose contract resolves to another kind of object, leaves
    // the data null. Only an entry that has a contract with no expected type can still get data
    // below, so callers must be ready for a null result.
    auto data = activity.ActivityDataContract
                    ? Engine::Cast<ActivityData>(activity.ActivityDataContract->Resolve())
                    : Engine::Ref<ActivityData>();
    // Only a game that says it takes nothing from its lesson makes its own data here; one whose
    // data is plain (the roll call) makes none and plays with plain data named as the entry.
    if (!data && activity.ActivityDataContract &&
        !activity.ActivityDataContract->ExpectedActivityDataType() &&
        configuration.LessonDataType() == typeid(ActivityData)) {
        // The exact type is compared: a configuration whose data is a class derived from
        // ActivityData takes the other branch and builds its data from an empty element list.
        if (configuration.ActivityDataType() == typeid(ActivityData)) {
            data = Engine::New<ActivityData>();
            data->DisplayName = activity.GetFormattedTitle();
        } else {
            data = configuration.CreateActivityData(
                std::vector<Entities::ActivityLauncher::LearningElementRef>{});
        }
    }
    return data;
}

void InstallClassroomActivityStarter() {
    Classroom::Curriculum::ActivityDataMakers::Register("WordListActivityData", MakeWordListData);
    Classroom::Curriculum::ActivityDataMakers::Register("PhonicsWordListActivityData",
                                                        MakePhonicsWordListData);
    Teacher::ClassroomActivity::SetFramework({
        [](Orvane::Curriculum::Data::VexelActivityType type) -> std::optional<std::string> {
            // No type name can be given until the configurations are set up, nor for an activity
            // type that has none; both cases return an empty optional instead of throwing.
            if (!ActivityConfigurations::IsInitialised())
                return std::nullopt;
            auto configuration = ActivityConfigurations::GetInstance().TryGet(type);
            if (!configuration)
                return std::nullopt;
            return std::string(Engine::ShortTypeName(configuration->LessonDataType()));
        },
        [](const Teacher::ClassroomActivity& activity) -> Engine::Ref<Engine::Object> {
            // An invalid entry is refused with an exception here, before a future or coroutine is
            // made, so no caller is left waiting on it.
            if (!activity.IsValid())
                throw Engine::InvalidOperationError("The activity " + activity.Name +
                                                    " cannot be played with the content of its lesson entry");
            auto configuration = ActivityConfigurations::GetInstance().TryGet(activity.VexelActivityType);
            // The data must be resolved while this function still holds the configuration, which
            // is moved into the coroutine below.
            auto data =
                configuration ? LessonActivityData(*configuration, activity) : Engine::Ref<ActivityData>();
            // The coroutine and the caller share this one future, so it is copied into the
            // coroutine rather than moved, and then returned.
            auto result = Engine::New<ClassroomRunStart::Result>("ClassroomActivityStart");
            Engine::New<ClassroomRunStart>(std::move(configuration), std::move(data), result);
            return result;
        },
    });
}

} // namespace Client::Activities
