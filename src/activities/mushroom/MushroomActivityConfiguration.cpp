/*
 * Makes the mushroom race's parts on request: its word data, the executor that picks a garden, the
 * main loop, and the wow sequence and tutorial for a given loop. CreateActivity casts the
 * blueprint's data to the class that CreateTypedActivityData builds and ActivityDataType reports,
 * so these three must change together. No state is kept here; each call works from its arguments
 * alone.
 */
#include "activities/mushroom/MushroomActivityConfiguration.h"

#include "activities/ActivityWowMoment.h"
#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomActivityData.h"
#include "activities/mushroom/MushroomAreas.h"
#include "activities/mushroom/MushroomTutorial.h"
#include "activities/mushroom/MushroomWowSequence.h"

namespace Client::Activities::MushroomCollector {

std::type_index MushroomActivityConfiguration::ActivityDataType() const {
    return typeid(MushroomActivityData);
}

Engine::Ref<Activities::ActivityMainLoop> MushroomActivityConfiguration::CreateActivity(
    const Entities::ActivityLauncher::ActivityBlueprint& blueprint) const {
    // An executor that comes with the blueprint is used as it is, with any garden already settled
    // in it; a new one is made only when the pointer is empty.
    auto executor = blueprint.ActivityVariationExecutor ? blueprint.ActivityVariationExecutor
                                                        : CreateActivityVariationExecutor();
    return Engine::New<MushroomActivity>(Engine::Cast<MushroomActivityData>(blueprint.ActivityData),
                                         *blueprint.ActivitySequence, executor,
                                         blueprint.LearningElementRegistrar);
}

Engine::Ref<Activities::ActivityWowMoment>
MushroomActivityConfiguration::CreateActivityWowMoment(Activities::ActivityMainLoop& mainLoop) const {
    return OwnWowMoment<MushroomWowSequence, MushroomActivity>(mainLoop);
}

Engine::Ref<Activities::UITutorial>
MushroomActivityConfiguration::CreateActivityTutorial(Activities::ActivityMainLoop& mainLoop) const {
    return OwnTutorial<MushroomTutorial, MushroomActivity>(mainLoop);
}

Engine::Ref<Activities::ActivityVariationExecutor>
MushroomActivityConfiguration::CreateActivityVariationExecutor() const {
    return Engine::New<MushroomActivityVariationExecutor>();
}

// The data's constructor throws a not-implemented error when the words are neither for reading nor
// for listening, so that error leaves through here.
Engine::Ref<Activities::ActivityData>
MushroomActivityConfiguration::CreateTypedActivityData(const ElementList& words) const {
    return Engine::New<MushroomActivityData>(words);
}

} // namespace Client::Activities::MushroomCollector
