#pragma once

#include "activities/GameConfiguration.h"
#include "activities/thatsodd/ThatsOddActivity.h"

namespace Client::Activities::DigitalActivities::ThatsOdd {

/// That's odd as the registry knows it: played from a that's-odd data source, which is also the
/// data its lesson entries make, so a lesson can start it.
struct ThatsOddGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::ThatsOdd;
    static constexpr int32_t MinimumLearningElements = 8;
    using MainLoop = ThatsOddActivity;
    using Data = ThatsOddActivityData;
    /// Nothing reaches the learning model, and the end sets neither Completed nor a result.
    static constexpr auto Ending = RunEnding::Unmarked;
    using LessonData = ThatsOddActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
    /// A lesson entry's that's-odd data source becomes the game's data.
    static void RegisterDataMakers();
};

using ThatsOddActivityConfiguration = GameConfiguration<ThatsOddGame>;

} // namespace Client::Activities::DigitalActivities::ThatsOdd
