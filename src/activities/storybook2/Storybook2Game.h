#pragma once

#include "activities/GameConfiguration.h"
#include "activities/storybook2/Storybook2Activity.h"
#include "activities/storybook2/Storybook2ActivityData.h"

namespace Client::Activities::Storybook2 {

/// The spread storybook: read from a curriculum storybook, or the current level's when the
/// data names none. It asks the learning model for nothing.
struct Storybook2Game {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::Storybook2;
    static constexpr int32_t MinimumLearningElements = 0;
    using MainLoop = Storybook2Activity;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    using Data = Storybook2ActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
    /// A lesson entry's storybook becomes the book to read.
    static void RegisterDataMakers();
};

} // namespace Client::Activities::Storybook2
