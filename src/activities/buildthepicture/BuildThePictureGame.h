#pragma once

#include "activities/GameConfiguration.h"
#include "activities/buildthepicture/BuildThePictureActivity.h"
#include "activities/buildthepicture/BuildThePictureActivityData.h"

namespace Client::Activities::Activities2D::BuildThePicture {

/// Build the picture as the registry knows it: no words, only a lesson entry's scene.
struct BuildThePictureGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::BuildThePicture;
    static constexpr int32_t MinimumLearningElements = 0;
    /// The run is neither completed nor given a result.
    static constexpr auto Ending = RunEnding::Unmarked;
    using MainLoop = BuildThePictureActivity;
    using Data = BuildThePictureActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
    /// A lesson entry's build-the-picture data source becomes the game's data.
    static void RegisterDataMakers();
};

} // namespace Client::Activities::Activities2D::BuildThePicture
