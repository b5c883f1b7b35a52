#pragma once

#include "activities/ClassroomActivityStarter.h"
#include "activities/GameConfiguration.h"
#include "activities/WordListActivityAssetLoader.h"
#include "activities/WordListActivityData.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/digital/EmptyScene.h"

namespace Client::Activities::DigitalActivities::PhonicsCheck {

class PhonicsCheckUI;

/// The phonics check: the lesson's words three cards a page, each showing and sounding out its
/// first sound. Nothing is scored; it runs until the teacher leaves it, except that a list
/// without words ends it at once.
class PhonicsCheckActivity
    : public Activities2D::ActivityMainLoop2D<Common::Scenes::EmptyScene, WordListActivityAssetLoader,
                                              WordListActivityData> {
public:
    static constexpr int32_t NumberOfCardsPerPage = 3;
    static constexpr const char* LogPrefix = "#PhonicsCheckActivity#[PhonicsCheckActivity]";

    explicit PhonicsCheckActivity(const ActivityBlueprint& blueprint);
    ~PhonicsCheckActivity() override;

    bool CreateActivityCameraAtStart() const override { return false; }
    PhonicsCheckUI* UI() const { return _ui.Get(); }

protected:
    /// The check's screen, made with the loop.
    virtual Engine::Ref<PhonicsCheckUI> MakeUI();
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    bool HasWords() const { return ActivityData && !ActivityData->Words().empty(); }

    Engine::Ref<PhonicsCheckUI> _ui;
};

/// The words of one phonics check.
class PhonicsCheckActivityData : public WordListActivityData {
public:
    explicit PhonicsCheckActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Phonics Check") {}
    /// The words of a lesson's word list; anything else is refused with NotImplementedError.
    explicit PhonicsCheckActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& source)
        : WordListActivityData(LessonWords(source, false), "Phonics Check") {}
};

/// The phonics check as the registry knows it: eight words or more, read or heard, that the
/// world does not leave out.
struct PhonicsCheckGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::PhonicsCheck;
    static constexpr int32_t MinimumLearningElements = 8;
    using MainLoop = PhonicsCheckActivity;
    using Data = PhonicsCheckActivityData;
};

} // namespace Client::Activities::DigitalActivities::PhonicsCheck
