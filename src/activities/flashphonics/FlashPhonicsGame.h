#pragma once

#include "activities/GameConfiguration.h"
#include "activities/PhonicsWordListActivityData.h"
#include "activities/Requirements.h"
#include "activities/flashphonics/FlashPhonicsActivity.h"

namespace Client::Activities::Activities2D::FlashPhonics {

/// Flash phonics as the registry knows it: three words or more that the world does not leave
/// out, each played for its first phonic; a lesson gives its own phonics word list.
struct FlashPhonicsGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::FlashPhonics;
    static constexpr int32_t MinimumLearningElements = 3;
    using MainLoop = FlashPhonicsActivity;
    using Data = PhonicsWordListActivityData;
    /// Nothing reaches the learning model; a run played out is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements() {
        auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
        requirements->Filters->push_back(
            Entities::ActivityLauncher::Requirements::RequireExclusion::Default());
        requirements->MinimumLearningElements = MinimumLearningElements;
        return requirements;
    }
};

using FlashPhonicsActivityConfiguration = GameConfiguration<FlashPhonicsGame>;

} // namespace Client::Activities::Activities2D::FlashPhonics
