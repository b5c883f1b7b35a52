#pragma once

#include "activities/GameConfiguration.h"
#include "activities/shop/OrvaneMartActivity.h"
#include "activities/shop/OrvaneMartActivityData.h"
#include "activities/shop/OrvaneMartAreas.h"

namespace Client::Activities::OrvaneMart {

/// The shop game as the registry knows it: one unmastered scenario read, in the store scene.
struct OrvaneMartGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::OrvaneMart;
    static constexpr int32_t MinimumLearningElements = 1;
    using Element = Orvane::Curriculum::Data::Objects::CurriculumOrvaneMartScenario;
    using MainLoop = OrvaneMartActivity;
    /// Every answer, right or wrong, reaches the learning model against the run's scenario.
    static constexpr auto Registration = AnswerRegistration::EveryAnswer;
    using Data = OrvaneMartActivityData;
    using VariationExecutor = OrvaneMartActivityVariationExecutor;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
    /// Off for an account whose product flags hold "OrvaneMartDisabled" (any value but "false").
    static bool Enabled();
};

using OrvaneMartActivityConfiguration = GameConfiguration<OrvaneMartGame>;

} // namespace Client::Activities::OrvaneMart
