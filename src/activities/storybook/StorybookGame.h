#pragma once

#include "activities/GameConfiguration.h"
#include "activities/MediaActivityData.h"
#include "activities/storybook/StorybookActivity.h"

namespace Client::Activities::Storybook {

/// The page-turning storybook of a curriculum topic; chosen words read the default topic's
/// book. It asks the learning model for nothing.
struct StorybookGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::Storybook;
    static constexpr int32_t MinimumLearningElements = 0;
    using MainLoop = StorybookActivity;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    using Data = TopicStorybookActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

} // namespace Client::Activities::Storybook
