#pragma once

#include "activities/GameConfiguration.h"
#include "activities/racetofind/RaceToFindActivity.h"

namespace Client::Activities::Activities2D::RaceToFind {

/// The words of a race; a lesson's list may be shorter than the learning model's.
class RaceToFindActivityData : public WordListActivityData {
public:
    explicit RaceToFindActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Race to Find", AllowNoWords{}) {}
    Engine::Ref<WordListActivityData> WithWords(std::vector<WordElement> words) const override {
        return Engine::New<RaceToFindActivityData>(std::move(words));
    }
};

/// Race to find as the registry knows it: five words or more that the world does not leave
/// out, heard and understood.
struct RaceToFindGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::RaceToFind;
    static constexpr int32_t MinimumLearningElements = 5;
    using MainLoop = RaceToFindActivity;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    using Data = RaceToFindActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

} // namespace Client::Activities::Activities2D::RaceToFind
