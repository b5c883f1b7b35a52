#pragma once

#include "activities/GameConfiguration.h"
#include "activities/monster/MonsterActivity.h"
#include "activities/monster/MonsterActivityData.h"
#include "activities/monster/MonsterAreas.h"
#include "activities/monster/MonsterTutorial.h"
#include "activities/monster/MonsterWowMoment.h"

namespace Client::Activities::Monster {

/// The monster game as the registry knows it: five words of the world's words, one a round.
/// It needs the world's child, so the home edition only offers it from its four places.
struct MonsterGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::Battle;
    static constexpr int32_t MinimumLearningElements = 5;
    using MainLoop = MonsterActivity;
    /// A round's word is answered at each stop of the monster; only the first stop's answer
    /// reaches the learning model.
    static constexpr auto Registration = AnswerRegistration::FirstAnswerOnly;
    using Data = MonsterActivityData;
    using WowMoment = MonsterWowMoment;
    using Tutorial = MonsterTutorial;
    using VariationExecutor = MonsterActivityVariationExecutor;
    /// The monsters' template component.
    static void RegisterComponents();
};

using MonsterActivityConfiguration = GameConfiguration<MonsterGame>;

} // namespace Client::Activities::Monster
