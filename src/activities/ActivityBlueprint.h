/*
 * Carries the parts of one run from the code that launches it to the main loop built from them.
 * The classes are only declared here, and the constructor is defined out of line, so including
 * this header does not pull in theirs.
 */
#pragma once

#include "engine/core/Ref.h"

namespace GameWorld::Learning::Core::Services {
class LearningElementResultRegistrar;
}

namespace Client::Activities {
class ActivityData;
class ActivitySequence;
class ActivityVariationExecutor;
} // namespace Client::Activities

namespace Client::Entities::ActivityLauncher {

/// What a main loop is built from: made once for each run by the sequence.
struct ActivityBlueprint {
    ActivityBlueprint(
        Engine::Ref<Activities::ActivityData> activityData, Activities::ActivitySequence* sequence,
        Engine::Ref<Activities::ActivityVariationExecutor> executor,
        Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar> registrar);

    const Engine::Ref<Activities::ActivityData> ActivityData;
    // A plain pointer, unlike the Refs around it: holding a blueprint does not keep the sequence
    // alive.
    Activities::ActivitySequence* const ActivitySequence;
    const Engine::Ref<Activities::ActivityVariationExecutor> ActivityVariationExecutor;
    const Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar>
        LearningElementRegistrar;
};

} // namespace Client::Entities::ActivityLauncher

namespace Client::Activities {
using Entities::ActivityLauncher::ActivityBlueprint;
}
