#pragma once

#include "activities/ActivityData.h"
#include "activities/GameConfiguration.h"

#include "learning/ClassroomCurriculumObjects.h"

#include <optional>
#include <vector>

namespace Client::Activities::DigitalActivities::LanguageCheck {

class LanguageCheckActivity;

/// The pages of one language check, as a lesson entry's data source gives them.
class LanguageCheckActivityData : public ActivityData {
public:
    using ElementList = Entities::ActivityLauncher::TypedActivityConfiguration<
        Orvane::Curriculum::Data::Objects::CurriculumWord>::ElementList;

    explicit LanguageCheckActivityData(const Classroom::Curriculum::CurriculumLanguageCheck& source);
    /// A check is made of a data source's pages: anything else is refused with
    /// NotImplementedError.
    explicit LanguageCheckActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object);
    /// Words make no pages: refused with NotImplementedError.
    explicit LanguageCheckActivityData(const ElementList& elements);

    std::optional<Orvane::Curriculum::Data::BackgroundScene> BackgroundScene;
    std::vector<Engine::Ref<Classroom::Curriculum::CurriculumLanguageCheckPage>> Pages;
};

/// The language check as the registry knows it: read or heard words of the lesson, at least
/// one; its pages come from the lesson entry's data source.
struct LanguageCheckGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::LanguageCheck;
    static constexpr int32_t MinimumLearningElements = 1;
    using MainLoop = LanguageCheckActivity;
    using Data = LanguageCheckActivityData;
    /// Lesson entries make the check's data from their language check.
    static void RegisterDataMakers();
};

} // namespace Client::Activities::DigitalActivities::LanguageCheck
