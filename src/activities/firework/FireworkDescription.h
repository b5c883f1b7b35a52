#pragma once

#include "activities/GameConfiguration.h"
#include "activities/firework/FireworkActivity.h"
#include "activities/firework/FireworkActivityData.h"
#include "activities/firework/FireworkActivitySettings.h"
#include "activities/firework/FireworkTutorial.h"
#include "activities/firework/FireworkWowMoment.h"

namespace Client::Activities::Firework {

/// The fireworks as the registry knows them: four question-and-answer sentences with their
/// cloze words, read or heard, with the world's exclusions.
struct FireworkDescription {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::Firework;
    static constexpr int32_t MinimumLearningElements = 4;
    using Element = Orvane::Curriculum::Data::Objects::CurriculumClozeStructureGroup;
    using MainLoop = FireworkActivity;
    /// A sentence is one question, answered by its first launch; that answer reaches the
    /// learning model.
    static constexpr auto Registration = AnswerRegistration::FirstAnswerOnly;
    /// Completed, with the rockets won out of every round there could have been, whatever the
    /// number played.
    static ActivityEnd End(const FireworkActivity& loop) {
        return {true, ActivityResult{loop.RocketsWon(), false, FireworkActivitySettings::MaximumRound}};
    }
    using Data = FireworkActivityData;
    using WowMoment = FireworkWowMoment;
    using Tutorial = FireworkTutorial;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

using FireworkActivityConfiguration = GameConfiguration<FireworkDescription>;

} // namespace Client::Activities::Firework
