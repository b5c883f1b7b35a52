#pragma once

#include "teacher/platform/Navigation.h"

#include "services/models/ClassroomModels.h"

#include <memory>
#include <optional>
#include <vector>

namespace Client::Layouts::Screens::TeacherPlatform::PlayLesson::PlayLesson {
class PlayLessonLayout;
}
namespace Client::Activities {
class ActivitySequence;
}

namespace Client::Teacher::Platform {

/// What the class's history keeps of a lesson played to its end. It counts in the plan only
/// when it was among the next planned lessons and the teacher asked for it.
struct LessonRecord {
    Engine::Ref<ClassroomLesson> Lesson;
    Orvane::Wrenfold::Classroom::API::Models::Shared::DateTime StartedAt;
    int32_t TimeSpent = 0;
    std::vector<Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalActivity> Activities;
    /// The roll the lesson's roll call took: each child of the class present or absent.
    std::vector<Orvane::Wrenfold::Classroom::API::Models::Shared::RollCallRecord> Roll;
    bool ScheduledSoon = false;
    bool UpdateScheduler = false;
    bool PushLearningDataToStudents = false;
};

/// A lesson played on the shared screen: each of its activities in turn. A digital activity
/// is started and loads while the teacher reads its card; the teacher's tap makes it ready
/// and the game takes the screen until it ends. An activity played away from the screen shows
/// its title, aim and materials until the teacher moves on. The lesson's end goes back to
/// the list it was started from.
class PlayLessons : public TeacherPlatformSection {
public:
    using Layout = Client::Layouts::Screens::TeacherPlatform::PlayLesson::PlayLesson::PlayLessonLayout;
    PlayLessons(TeacherPlatform& platform, Engine::SceneObject& panel);
    ~PlayLessons() override;

    /// The run of the activity being played, while one is.
    static Activities::ActivitySequence* ActivityPlayerInstance();
    /// Whether the run on now is one this lesson started (or is starting): a run started
    /// elsewhere (from the developer's pages, say) is not the lesson's to show or follow.
    bool OwnsCurrentRun() const;

    /// Where the lesson stands: the activity shown (0-based) and how many there are.
    size_t CurrentIndex() const { return _index; }
    size_t ActivityCount() const { return _activities.size(); }
    bool AtEnd() const { return _atEnd; }
    /// The teacher's taps, as the buttons give them.
    void PlayTapped();
    void NextTapped();
    void EndTapped();
    void ReturnTapped();
    void Hide() override;

    using LessonRecord = Platform::LessonRecord;
    static Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalLessonComplex
    MakeHistoryEntry(const LessonRecord& record);
    /// Posts the entry to the selected class's history; with no class nothing is sent.
    static bool PostToClassHistory(
        const Orvane::Wrenfold::Classroom::API::Models::Shared::HistoricalLessonComplex& entry);
    bool ShouldDisplayBreadCrumbs(const NavigationPackage&) const override { return false; }

protected:
    Tech::Flow::Routine ShowInternal(Engine::Ref<NavigationPackage> package) override;

private:
    Tech::Flow::Routine PlayLesson();
    Tech::Flow::Routine PlayActivity(Engine::Ref<ClassroomActivity> activity);
    void ShowCard(const ClassroomActivity& activity, bool playable);
    void StopRun();

    std::unique_ptr<Layout> _layout;
    Engine::Ref<NavigationPackage> _package;
    std::vector<Engine::Ref<ClassroomActivity>> _activities;
    Engine::Ref<Tech::Flow::Coroutine> _lessonRoutine;
    Engine::Ref<Tech::Flow::Transient> _tap;
    Engine::Ref<Tech::Flow::Transient> _displayLock;
    /// The start asked for and not yet answered, and the last run the lesson started, which
    /// stays the lesson's until it ends, also while a stop takes it down.
    Engine::Weak<Tech::Flow::Future<Engine::Ref<Activities::ActivitySequence>>> _starting;
    Engine::Weak<Activities::ActivitySequence> _lessonRun;
    size_t _index = 0;
    bool _atEnd = false;
    bool _ending = false;
    size_t _played = 0;
    std::optional<LessonRecord> _record;
    double _lessonStart = 0;
};

} // namespace Client::Teacher::Platform
