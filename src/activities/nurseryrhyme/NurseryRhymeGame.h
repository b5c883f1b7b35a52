#pragma once

#include "activities/GameConfiguration.h"
#include "activities/nurseryrhyme/NurseryRhymeActivity.h"
#include "activities/nurseryrhyme/NurseryRhymeActivityData.h"

namespace Client::Activities::NurseryRhyme {

/// Nursery rhymes as the registry knows them: sung from a rhyme's curriculum document (a
/// launcher's or a lesson's), or chosen from the list. They ask the learning model for nothing.
struct NurseryRhymeGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::NurseryRhyme;
    static constexpr int32_t MinimumLearningElements = 0;
    using MainLoop = NurseryRhymeActivity;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    using Data = NurseryRhymeActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
    /// A lesson's rhyme becomes the game's data.
    static void RegisterDataMakers();
};

} // namespace Client::Activities::NurseryRhyme
