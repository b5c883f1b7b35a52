#pragma once

#include "activities/GameConfiguration.h"
#include "activities/drawing/DrawingActivity.h"
#include "activities/drawing/DrawingActivityData.h"
#include "activities/drawing/DrawingActivityWowSequence.h"
#include "activities/drawing/DrawingTutorial.h"

namespace Client::Activities::Drawing {

/// The art class as the registry knows it: six sentences, read or heard, that the world does not
/// leave out.
struct DrawingGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::Drawing;
    static constexpr int32_t MinimumLearningElements = 6;
    using Element = Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure;
    using MainLoop = DrawingActivity;
    /// Each judgement of a painting is an answer, and each reaches the learning model.
    static constexpr auto Registration = AnswerRegistration::EveryAnswer;
    /// Completed, with the paintings judged right (a star each) out of the classmates who paint.
    static ActivityEnd End(const DrawingActivity& loop) {
        return {true, ActivityResult{loop.AnswerCounts().Right, false, loop.NumStudents()}};
    }
    using Data = DrawingActivityData;
    using WowMoment = DrawingActivityWowSequence;
    using Tutorial = DrawingTutorial;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

using DrawingActivityConfiguration = GameConfiguration<DrawingGame>;

} // namespace Client::Activities::Drawing
