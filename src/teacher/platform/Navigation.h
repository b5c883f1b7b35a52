#pragma once

#include "teacher/curriculum/CurriculumCourse.h"
#include "teacher/curriculum/CurriculumLibraryCategory.h"

#include "framework/flow/Flow.h"

#include "engine/core/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Client::UiExtensions {
class TeacherDashboardText;
class TextClickHandler;
} // namespace Client::UiExtensions

namespace Client::Teacher::Platform {

class TeacherPlatform;

/// The sections the teacher moves between.
/// `AdminSection` is the school's management, which this edition has no section for.
enum class Section {
    LevelSelect,
    LevelLessonSelect,
    PlayLessons,
    Settings,
    AdminSection,
    LibraryCategories,
    Library,
    /// The selected class's page, also reached as the class's pupils.
    InspectClass,
    ClassStudents
};

/// The section's name: the identifier of its links on the trail.
std::string_view SectionName(Section section);

/// What the level-select section lists: the teacher's courses, or one course's levels.
enum class LevelsSectionDisplayMode { CourseSelection, LevelSelection };

/// One destination of the navigation, and one step of the breadcrumb trail.
class NavigationPackage : public Engine::Object {
public:
    NavigationPackage(Platform::Section section, std::string breadCrumbName, std::string analyticsName)
        : Section(section), AnalyticsName(std::move(analyticsName)) {
        OverrideBreadCrumbsName(std::move(breadCrumbName));
    }

    Platform::Section Section;
    std::string AnalyticsName;
    LevelsSectionDisplayMode LevelsSectionDisplayMode = LevelsSectionDisplayMode::CourseSelection;
    std::vector<Engine::Ref<CurriculumCourse>> Courses;
    Engine::Ref<CurriculumCourse> Course;
    Engine::Ref<Level> Level;
    Engine::Ref<ClassroomLesson> Lesson;
    std::vector<Engine::Ref<ClassroomActivity>> Activities;
    /// The library's category whose activities the library section lists.
    Engine::Ref<CurriculumLibraryCategory> ActivityCategory;

    /// The step's name on the trail, on one line; "Unknown" for none.
    void OverrideBreadCrumbsName(std::string name);
    const std::string& BreadCrumbName() const { return _overrideBreadCrumbName; }

private:
    std::string _overrideBreadCrumbName;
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

class TeacherPlatformNavigation;

/// The trail of the steps taken, newest last, shown as a line of links at the top of the
/// screen; a tap on a link goes back to its step.
class TeacherPlatformBreadCrumbs : public Tech::Flow::Transient {
public:
    TeacherPlatformBreadCrumbs(TeacherPlatformNavigation& navigation,
                               Client::UiExtensions::TeacherDashboardText& breadCrumbText);

    static constexpr std::string_view LeadingEllipsisText = "... >";
    /// How long a refresh waits, so that a burst of changes rebuilds the label once.
    static constexpr int RefreshDelayMS = 30;

    const std::vector<Engine::Ref<NavigationPackage>>& History() const { return _history; }
    void Add(Engine::Ref<NavigationPackage> package);
    void Clear();
    /// One step back; from the only step (or none), to the screen's default section alone.
    void GoBack();
    /// The newest step again, without changing the trail; nothing when the trail is empty.
    void ReloadCurrent(Engine::Ref<Tech::Flow::Transient> navigationCompleted);
    /// The label's link `linkIndex` (0 the oldest step) becomes the newest step and is shown.
    void BreadCrumbClicked(int linkIndex);
    /// Rebuilds the label's links from the trail a moment later.
    void RefreshBreadCrumbLinks();
    /// The label's links for the trail now, oldest first, before fitting.
    std::vector<std::string> Links() const;
    std::string FrontEllipsis() const;
    bool Visible() const { return _visible; }
    void SetVisible(bool visible);

private:
    void ApplyLinks();

    Engine::Weak<TeacherPlatformNavigation> _navigation;
    Engine::Weak<Client::UiExtensions::TeacherDashboardText> _breadCrumbText;
    Engine::Weak<Client::UiExtensions::TextClickHandler> _breadCrumbClickHandler;
    std::vector<Engine::Ref<NavigationPackage>> _history;
    bool _visible = true;
};

/// Every change of section, one at a time with all input blocked until the new section has
/// shown; each completed step is recorded on the breadcrumb trail and reported to analytics.
class TeacherPlatformNavigation : public Tech::Flow::Transient {
public:
    explicit TeacherPlatformNavigation(TeacherPlatform& platform);

    /// Raised with the analytics event of every completed step: "Classroom/Navigate/" and the
    /// trail's names ("Classroom/Navigate/Courses"), or "Classroom/PlayLesson/" and the lesson's.
    Engine::Event<const std::string&> Navigated;

    std::optional<Section> CurrentSection;
    Engine::Ref<NavigationPackage> CurrentNavigationPackage;
    /// Made with the label of the scene; none on a screen without one.
    Engine::Ref<TeacherPlatformBreadCrumbs> BreadCrumbs;
    /// Whether the teacher may choose between blended and digital lessons.
    bool AllowCurriculumSelection = false;

    TeacherPlatformSection* GetSection(Section section) const;
    void Add(Section section, Engine::Ref<TeacherPlatformSection> object);

    /// Navigates to `package`. A navigation asked for while one runs is not performed (false);
    /// its `navigationCompleted` then ends with the running one.
    bool NavigateTo(Engine::Ref<NavigationPackage> package, bool shouldClearBreadCrumbs,
                    bool shouldAddToBreadCrumb, Engine::Ref<Tech::Flow::Transient> navigationCompleted = {});
    void GoBack();
    /// The newest step again, with the content of the culture now loaded.
    void ReloadCurrentBreadcrumbs();
    bool IsNavigating() const { return _navigating && !_navigating->IsDeleted(); }
    /// The trail's event: its analytics names, oldest first, without white space.
    std::string NavigationAnalyticsEvent() const;
    void SendNavigationAnalytics();
    TeacherPlatform* Platform() const;

private:
    Tech::Flow::Routine Navigate(Engine::Ref<NavigationPackage> package, bool clear, bool add,
                                 Engine::Ref<Tech::Flow::Transient> completed);

    Engine::Weak<TeacherPlatform> _platform;
    std::vector<std::pair<Section, Engine::Ref<TeacherPlatformSection>>> _sections;
    Engine::Ref<Tech::Flow::Transient> _navigating;
};

} // namespace Client::Teacher::Platform
