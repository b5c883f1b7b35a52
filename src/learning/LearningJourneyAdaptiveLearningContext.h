#pragma once

#include "learning/AdaptiveLearning.h"

namespace Client::ClientProgression {

/// What a reader of the learning-journey save carries, so stored elements are found again in
/// the model that the journey chooses its content from.
struct LearningJourneyAdaptiveLearningContext {
    Engine::Ref<GameWorld::Learning::Core::IAdaptiveLearning> AdaptiveLearning;
};

} // namespace Client::ClientProgression
