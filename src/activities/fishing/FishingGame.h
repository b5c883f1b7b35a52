#pragma once

#include "activities/GameConfiguration.h"
#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingActivityData.h"
#include "activities/fishing/FishingAreas.h"
#include "activities/fishing/FishingTutorial.h"
#include "activities/fishing/FishingWowSequence.h"

namespace Client::Activities::Fishing {

/// The fishing game as the registry knows it: six words of any kind, one for each pelican.
struct FishingGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::Fishing;
    static constexpr int32_t MinimumLearningElements = 6;
    using MainLoop = FishingActivity;
    using Data = FishingActivityData;
    using WowMoment = FishingWowSequence;
    using Tutorial = FishingTutorial;
    using VariationExecutor = FishingActivityVariantExecutor;
    /// Each pelican's word is a question from the moment its round's fish appear: a hooked fish
    /// answers it, the first fish at the first try.
    static constexpr auto Registration = AnswerRegistration::WrongAndFirstRight;
    /// Any word will do: no exclusion and no category filter.
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

using FishingActivityConfiguration = GameConfiguration<FishingGame>;

} // namespace Client::Activities::Fishing
