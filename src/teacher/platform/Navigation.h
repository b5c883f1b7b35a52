#pragma once

#include "teacher/curriculum/CurriculumCourse.h"

#include "framework/flow/Flow.h"

#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Client::Teacher::Platform {

class TeacherPlatform;

/// The sections the teacher moves between.
enum class Section { LevelSelect, LevelLessonSelect, PlayLessons, Settings };

/// What the level-select section lists: the teacher's courses, or one course's levels.
enum class LevelsSectionDisplayMode { CourseSelection, LevelSelection };

/// One destination of the navigation, and one step of the breadcrumb trail.
class NavigationPackage : public Engine::Object {
public:
    NavigationPackage(Platform::Section section, std::string breadCrumbName, std::string analyticsName)
        : Section(section), BreadCrumbName(std::move(breadCrumbName)),
          AnalyticsName(std::move(analyticsName)) {}

    Platform::Section Section;
    std::string BreadCrumbName;
    std::string AnalyticsName;
    LevelsSectionDisplayMode LevelsSectionDisplayMode = LevelsSectionDisplayMode::CourseSelection;
    std::vector<Engine::Ref<CurriculumCourse>> Courses;
    Engine::Ref<CurriculumCourse> Course;
    Engine::Ref<Level> Level;
    Engine::Ref<ClassroomLesson> Lesson;
    std::vector<Engine::Ref<ClassroomActivity>> Activities;
};

/// A section of the main screen: one panel of the scene, shown one at a time by the navigation.
class TeacherPlatformSection : public Tech::Flow::Transient {
public:
    TeacherPlatformSection(TeacherPlatform& platform, Engine::SceneObject& panel, std::string name);

    /// Shows the section for `package`; `completed`, when given, goes with the show routine.
    /// A show already running is returned as it is.
    Engine::Ref<Tech::Flow::Transient> Show(Engine::Ref<NavigationPackage> package,
                                            Engine::Ref<Tech::Flow::Transient> completed);
    virtual void Hide();
    bool IsShowing() const { return _showing; }
    virtual bool ShouldDisplayBreadCrumbs(const NavigationPackage&) const { return true; }
    Engine::SceneObject& Panel() const;

protected:
    virtual Tech::Flow::Routine ShowInternal(Engine::Ref<NavigationPackage> package) = 0;
    TeacherPlatform& Platform() const;

private:
    Tech::Flow::Routine RunShow(Engine::Ref<NavigationPackage> package);

    Engine::Weak<TeacherPlatform> _platform;
    Engine::Weak<Engine::SceneObject> _panel;
    Engine::Ref<Tech::Flow::Coroutine> _showRoutine;
    bool _showing = false;
};

/// Every change of section, one at a time with all input blocked until the new section has
/// shown, and the trail of the steps taken, shown as links at the top of the screen.
class TeacherPlatformNavigation : public Tech::Flow::Transient {
public:
    explicit TeacherPlatformNavigation(TeacherPlatform& platform);

    /// Raised with the analytics name of every completed step ("Classroom/Navigate/Courses").
    Engine::Event<const std::string&> Navigated;

    std::optional<Section> CurrentSection;
    std::vector<Engine::Ref<NavigationPackage>> Trail;
    /// Whether the teacher may choose between blended and digital lessons.
    bool AllowCurriculumSelection = false;

    TeacherPlatformSection* GetSection(Section section) const;
    void Add(Section section, Engine::Ref<TeacherPlatformSection> object);

    /// Navigates to `package`; a navigation asked for while one runs is refused (false).
    bool NavigateTo(Engine::Ref<NavigationPackage> package, bool shouldClearBreadCrumbs,
                    bool shouldAddToBreadCrumb);
    /// Back to the trail's step `index` (0 the first); a step beyond the trail does nothing.
    void GoToStep(size_t index);
    void GoBack();
    /// The newest step again, without changing the trail.
    void ReloadCurrent();
    bool IsNavigating() const { return _navigating && !_navigating->IsDeleted(); }
    /// The trail's links as the label shows them.
    std::string BreadCrumbText() const;

private:
    Tech::Flow::Routine Navigate(Engine::Ref<NavigationPackage> package, bool clear, bool add,
                                 std::optional<size_t> keepSteps);
    void RefreshBreadCrumbs(const NavigationPackage& package);

    Engine::Weak<TeacherPlatform> _platform;
    std::vector<std::pair<Section, Engine::Ref<TeacherPlatformSection>>> _sections;
    Engine::Ref<Tech::Flow::Transient> _navigating;
};

} // namespace Client::Teacher::Platform
