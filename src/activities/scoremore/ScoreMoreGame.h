#pragma once

#include "activities/GameConfiguration.h"
#include "activities/scoremore/ScoreMoreActivity.h"

namespace Client::Activities::DigitalActivities::ScoreMore {

/// The words a score more run draws its rounds from.
class ScoreMoreActivityData : public WordListActivityData {
public:
    explicit ScoreMoreActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Score More") {}
};

/// Score more as the registry knows it: any three words.
struct ScoreMoreGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::ScoreMore;
    static constexpr int32_t MinimumLearningElements = 3;
    using MainLoop = ScoreMoreActivity;
    using Data = ScoreMoreActivityData;
    /// Nothing reaches the learning model; a run played out is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

using ScoreMoreActivityConfiguration = GameConfiguration<ScoreMoreGame>;

} // namespace Client::Activities::DigitalActivities::ScoreMore
