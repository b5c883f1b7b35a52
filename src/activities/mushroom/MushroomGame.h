#pragma once

#include "activities/GameConfiguration.h"
#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomActivityData.h"
#include "activities/mushroom/MushroomAreas.h"
#include "activities/mushroom/MushroomTutorial.h"
#include "activities/mushroom/MushroomWowSequence.h"

namespace Client::Activities::MushroomCollector {

/// The mushroom race as the registry knows it: seven words or more, read or heard.
struct MushroomGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::Mushroom;
    static constexpr int32_t MinimumLearningElements = 7;
    using MainLoop = MushroomActivity;
    /// One answer a round, each reaching the learning model.
    static constexpr auto Registration = AnswerRegistration::EveryAnswer;
    using Data = MushroomActivityData;
    using WowMoment = MushroomWowSequence;
    using Tutorial = MushroomTutorial;
    using VariationExecutor = MushroomActivityVariationExecutor;
};

using MushroomActivityConfiguration = GameConfiguration<MushroomGame>;

} // namespace Client::Activities::MushroomCollector
