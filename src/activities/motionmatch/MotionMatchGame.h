#pragma once

#include "activities/GameConfiguration.h"
#include "activities/motionmatch/MotionMatchActivity.h"

namespace Client::Activities::DigitalActivities::MotionMatch {

/// The words a motion match run deals its pairs from.
class MotionMatchActivityData : public WordListActivityData {
public:
    explicit MotionMatchActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Motion Match") {}
};

/// Motion match as the registry knows it: eight words or more that the world does not leave out.
struct MotionMatchGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::MotionMatch;
    static constexpr int32_t MinimumLearningElements = 8;
    using MainLoop = MotionMatchActivity;
    using Data = MotionMatchActivityData;
    /// Nothing reaches the learning model; a run played out is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

using MotionMatchActivityConfiguration = GameConfiguration<MotionMatchGame>;

} // namespace Client::Activities::DigitalActivities::MotionMatch
