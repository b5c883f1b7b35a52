#pragma once

#include "activities/GameConfiguration.h"
#include "activities/sameordifferent/SameOrDifferentActivity.h"

namespace Client::Activities::Activities2D::SameOrDifferent {

/// The words a run compares; a lesson's list may be shorter than the learning model's.
class SameOrDifferentActivityData : public WordListActivityData {
public:
    explicit SameOrDifferentActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Same or Different?", AllowNoWords{}) {}
    Engine::Ref<WordListActivityData> WithWords(std::vector<WordElement> words) const override {
        return Engine::New<SameOrDifferentActivityData>(std::move(words));
    }
};

/// Same or different as the registry knows it: three words or more that the world does not
/// leave out, read and understood.
struct SameOrDifferentGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::SameAndDifferent;
    static constexpr int32_t MinimumLearningElements = 3;
    using MainLoop = SameOrDifferentActivity;
    using Data = SameOrDifferentActivityData;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

} // namespace Client::Activities::Activities2D::SameOrDifferent
