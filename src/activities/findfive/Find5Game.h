#pragma once

#include "activities/GameConfiguration.h"
#include "activities/findfive/Find5Activity.h"
#include "activities/findfive/Find5ActivityData.h"

namespace Client::Activities::Activities2D::Find5 {

/// Find five as the registry knows it: no words, only a lesson entry's scene.
struct Find5Game {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::Find5;
    static constexpr int32_t MinimumLearningElements = 0;
    /// The run is neither completed nor given a result.
    static constexpr auto Ending = RunEnding::Unmarked;
    using MainLoop = Find5Activity;
    using Data = Find5ActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
    /// A lesson entry's find-five data source becomes the game's data.
    static void RegisterDataMakers();
};

} // namespace Client::Activities::Activities2D::Find5
