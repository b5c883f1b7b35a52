#pragma once

#include "activities/GameConfiguration.h"
#include "activities/robottalk/RobotTalkActivity.h"
#include "activities/robottalk/RobotTalkActivityData.h"
#include "activities/robottalk/RobotTalkTutorial.h"
#include "activities/robottalk/RobotTalkWowMoment.h"

namespace Client::Activities::RobotTalk {

/// The robot game as the registry knows it: six sentences taught by listening, with the
/// world's exclusions, said into the microphone.
struct RobotTalkGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::RobotTalk;
    static constexpr int32_t MinimumLearningElements = 6;
    static constexpr bool RequiresMicrophone = true;
    using Element = Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure;
    using MainLoop = RobotTalkActivity;
    /// One answer a scored round, each reaching the learning model.
    static constexpr auto Registration = AnswerRegistration::EveryAnswer;
    using Data = RobotTalkActivityData;
    using WowMoment = RobotTalkWowMoment;
    using Tutorial = RobotTalkTutorial;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

using RobotTalkActivityConfiguration = GameConfiguration<RobotTalkGame>;

} // namespace Client::Activities::RobotTalk
