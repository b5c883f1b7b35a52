#pragma once

#include "activities/GameConfiguration.h"
#include "activities/MediaActivityData.h"
#include "activities/livestorybook/LiveStorybookActivity.h"

namespace Client::Activities::LiveStorybook {

/// The classroom's live storybook: its data is the address a lesson's entry gives, which no
/// chosen content or curriculum document makes.
struct LiveStorybookGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::LiveStorybook;
    using MainLoop = LiveStorybookActivity;
    using Data = URLActivityData;
    /// None, at least eight: the default of an activity that names none.
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

using LiveStorybookActivityConfiguration = GameConfiguration<LiveStorybookGame>;

} // namespace Client::Activities::LiveStorybook
