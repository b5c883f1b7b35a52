#pragma once

#include "activities/GameConfiguration.h"
#include "activities/picturereveal/PictureRevealActivity.h"
#include "activities/picturereveal/PictureRevealActivityData.h"

namespace Client::Activities::Activities2D::PictureReveal {

/// Picture reveal as the registry knows it: three words or more that the world does not leave
/// out, read. A lesson's picture-reveal data source gives its own words and answering mode.
struct PictureRevealGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::PictureReveal;
    static constexpr int32_t MinimumLearningElements = 3;
    using MainLoop = PictureRevealActivity;
    using Data = PictureRevealActivityData;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    /// A lesson gives the game's own data source, not a plain word list.
    using LessonData = PictureRevealActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
    /// A lesson entry's picture-reveal data source becomes the game's data.
    static void RegisterDataMakers();
};

using PictureRevealConfiguration = GameConfiguration<PictureRevealGame>;

} // namespace Client::Activities::Activities2D::PictureReveal
