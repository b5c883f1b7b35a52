/*
 * Tells the activity framework how to build the fishing game: its data, main loop, variation
 * executor, word requirements, celebration and tutorial.
 */
#include "activities/fishing/FishingActivityConfiguration.h"

#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingActivityData.h"
#include "activities/fishing/FishingAreas.h"
#include "activities/fishing/FishingTutorial.h"
#include "activities/fishing/FishingWowSequence.h"

namespace Client::Activities::Fishing {

// Must name the type that CreateTypedActivityData builds, since CreateActivity casts the
// blueprint's data to it.
std::type_index FishingActivityConfiguration::ActivityDataType() const { return typeid(FishingActivityData); }

Engine::Ref<Activities::ActivityMainLoop> FishingActivityConfiguration::CreateActivity(
    const Entities::ActivityLauncher::ActivityBlueprint& blueprint) const {
    // An executor supplied by the blueprint wins; otherwise a fresh one is made, so the game is
    // not started without one.
    auto executor = blueprint.ActivityVariationExecutor ? blueprint.ActivityVariationExecutor
                                                        : CreateActivityVariationExecutor();
    return Engine::New<FishingActivity>(Engine::Cast<FishingActivityData>(blueprint.ActivityData),
                                        *blueprint.ActivitySequence, executor,
                                        blueprint.LearningElementRegistrar);
}

Engine::Ref<Activities::ActivityVariationExecutor>
FishingActivityConfiguration::CreateActivityVariationExecutor() const {
    return Engine::New<FishingActivityVariantExecutor>();
}

Engine::Ref<Entities::ActivityLauncher::RequirementCollection>
FishingActivityConfiguration::GetRequirements() const {
    // Any word will do: no exclusion and no category filter.
    auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
    // The minimum is the one limit set here; the other fields keep their defaults.
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

// The fishing celebration needs a FishingActivity, so the loop's real type is tested first. Any
// other loop gets the base class's celebration instead of a failed cast.
Engine::Ref<Activities::ActivityWowMoment>
FishingActivityConfiguration::CreateActivityWowMoment(Activities::ActivityMainLoop& mainLoop) const {
    if (auto* fishing = dynamic_cast<FishingActivity*>(&mainLoop))
        return Engine::New<FishingWowSequence>(*fishing);
    return ActivityConfiguration::CreateActivityWowMoment(mainLoop);
}

Engine::Ref<Activities::UITutorial>
FishingActivityConfiguration::CreateActivityTutorial(Activities::ActivityMainLoop& mainLoop) const {
    // Same rule as for the celebration: the fishing tutorial for a fishing game, the base one
    // otherwise.
    if (auto* fishing = dynamic_cast<FishingActivity*>(&mainLoop))
        return Engine::New<FishingTutorial>(*fishing);
    return ActivityConfiguration::CreateActivityTutorial(mainLoop);
}

// Wraps the chosen words in the data type that the main loop later reads them from.
Engine::Ref<Activities::ActivityData>
FishingActivityConfiguration::CreateTypedActivityData(const ElementList& words) const {
    return Engine::New<FishingActivityData>(words);
}

} // namespace Client::Activities::Fishing
