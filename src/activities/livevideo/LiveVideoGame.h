#pragma once

#include "activities/GameConfiguration.h"
#include "activities/MediaActivityData.h"
#include "activities/livevideo/LiveVideoActivity.h"

namespace Client::Activities::LiveVideo {

/// The classroom's live video: its data is the video a lesson's entry names, which no chosen
/// content or curriculum document makes.
struct LiveVideoGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::LiveVideo;
    using MainLoop = LiveVideoActivity;
    using Data = VideoActivityData;
    /// None, at least eight: the default of an activity that names none.
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

using LiveVideoActivityConfiguration = GameConfiguration<LiveVideoGame>;

} // namespace Client::Activities::LiveVideo
