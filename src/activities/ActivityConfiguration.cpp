/*
 * Holds the fallbacks an activity type gets for whatever its configuration does not override, and
 * the blueprint's constructor. Wow moment and tutorial fall back to dummies, requirements to a
 * default collection, while the data makers throw, since there is no general way to build a game's
 * data.
 */
#include "activities/ActivityConfiguration.h"

#include "activities/ActivityData.h"
#include "activities/ActivityMainLoop.h"
#include "activities/ActivityWowMoment.h"
#include "activities/UITutorial.h"

#include "engine/core/Enum.h"

namespace Client::Entities::ActivityLauncher {

ActivityBlueprint::ActivityBlueprint(
    Engine::Ref<Activities::ActivityData> activityData, Activities::ActivitySequence* sequence,
    Engine::Ref<Activities::ActivityVariationExecutor> executor,
    Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar> registrar)
    : ActivityData(std::move(activityData)), ActivitySequence(sequence),
      ActivityVariationExecutor(std::move(executor)), LearningElementRegistrar(std::move(registrar)) {}

// The base class's type, so a configuration with its own data class has to override this to name
// it; LessonDataType follows along.
std::type_index ActivityConfiguration::ActivityDataType() const { return typeid(Activities::ActivityData); }

Engine::Ref<RequirementCollection> ActivityConfiguration::GetRequirements() const {
    return Engine::New<RequirementCollection>();
}

// Type() is virtual, so the text names the concrete activity even though the throw sits in the
// base.
void ActivityConfiguration::ThrowNotImplemented() const {
    throw NotImplementedError("ActivityType=" + Engine::EnumName(Type()));
}

Engine::Ref<Activities::ActivityData>
ActivityConfiguration::CreateActivityData(const std::vector<LearningElementRef>&) const {
    // Declared noreturn, which is why no value is returned after it.
    ThrowNotImplemented();
}

Engine::Ref<Activities::ActivityData> ActivityConfiguration::CreateActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>&) const {
    ThrowNotImplemented();
}

Engine::Ref<Activities::ActivityWowMoment>
ActivityConfiguration::CreateActivityWowMoment(Activities::ActivityMainLoop& mainLoop) const {
    // A new object for each main loop, never null.
    return Engine::New<Activities::DummyWowMoment>(mainLoop);
}

Engine::Ref<Activities::UITutorial>
ActivityConfiguration::CreateActivityTutorial(Activities::ActivityMainLoop& mainLoop) const {
    return Engine::New<Activities::DummyTutorial>(mainLoop);
}

} // namespace Client::Entities::ActivityLauncher
