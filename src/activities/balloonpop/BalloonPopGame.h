#pragma once

#include "activities/GameConfiguration.h"
#include "activities/balloonpop/BalloonPopActivity.h"

namespace Client::Activities::Activities2D::BalloonPop {

/// The words on the balloons, as the learning model chose them.
class BalloonPopActivityData : public WordListActivityData {
public:
    explicit BalloonPopActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Balloon Pop") {}
};

/// Balloon pop as the registry knows it: three words or more that the world does not leave out,
/// read or heard.
struct BalloonPopGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::BalloonPop;
    static constexpr int32_t MinimumLearningElements = 3;
    using MainLoop = BalloonPopActivity;
    using Data = BalloonPopActivityData;
    /// Nothing reaches the learning model, and the end sets neither Completed nor a result.
    static constexpr auto Ending = RunEnding::Unmarked;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

} // namespace Client::Activities::Activities2D::BalloonPop
