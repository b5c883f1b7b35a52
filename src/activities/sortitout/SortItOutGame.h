#pragma once

#include "activities/GameConfiguration.h"
#include "activities/sortitout/SortItOutActivity.h"

namespace Client::Activities::DigitalActivities::SortItOut {

/// Sort it out as the registry knows it: played from a sort-it-out data source, which is also
/// the data its lesson entries make, so a lesson can start it.
struct SortItOutGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::SortItOut;
    static constexpr int32_t MinimumLearningElements = 8;
    using MainLoop = SortItOutActivity;
    using Data = SortItOutActivityData;
    using LessonData = SortItOutActivityData;
    /// It keeps no score: the end sets neither a result nor completion.
    static constexpr auto Ending = RunEnding::Unmarked;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
    /// A lesson entry's sort-it-out data source becomes the game's data.
    static void RegisterDataMakers();
};

using SortItOutActivityConfiguration = GameConfiguration<SortItOutGame>;

} // namespace Client::Activities::DigitalActivities::SortItOut
