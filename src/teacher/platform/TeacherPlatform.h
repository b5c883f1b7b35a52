#pragma once

#include "teacher/platform/LessonScheduler.h"
#include "teacher/platform/Navigation.h"
#include "teacher/platform/SlidingPanels.h"
#include "teacher/platform/UserCourseData.h"

#include "services/models/ClassroomModels.h"

#include "app/widgets/UniformTextAutosizingGroup.h"

#include "framework/flow/Future.h"
#include "framework/scene/Scope.h"

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Scene;
namespace UI {
class RectTransform;
}
} // namespace Engine

namespace Engine {
class TemplateAsset;
}
namespace Tech::Vexel {
class ILoadingIcon;
}
namespace Client::Screens::LoadingScreen {
class LoadingIconDashboard;
class LoadingIconSimpleSpinner;
} // namespace Client::Screens::LoadingScreen

namespace Client::Layouts::TeacherPlatform::TeacherPlatform {
class TeacherPlatformLayout;
}
namespace Client::Layouts::Screens::TeacherPlatform::Common::Moulds::Banner {
class BannerLayout;
}

namespace Client::Teacher::Platform {

class LevelSelectSection;
class LessonSelectSection;
class PlayLessons;
class SettingsSection;
class LibrarySection;
class InspectClass;

/// The strip across the top of the teacher's screen, in one of three forms: hidden, the
/// normal banner, or full screen with the welcome logo while the platform starts. A lock
/// holds the form until it is deleted.
class Banner : public Tech::Flow::Transient {
public:
    enum class DisplayType { Hidden, Banner, FullScreen };
    using Layout = Client::Layouts::Screens::TeacherPlatform::Common::Moulds::Banner::BannerLayout;

    Banner(Engine::SceneObject& banner, Engine::UI::RectTransform& screenRoot,
           Engine::UI::RectTransform& canvas);
    ~Banner() override;

    Engine::Event<> ProfileButtonClicked;
    Engine::Ref<Tech::Flow::Transient> DisplayTypeLock;
    Engine::Ref<Tech::Flow::Transient> BannerRunningCoro;
    DisplayType CurrentDisplay = DisplayType::Hidden;
    /// Set while a popup of the platform shows, so the profile button does nothing.
    bool BlockingInput = false;

    /// Asks for a form: an already-deleted transient when it is the current one, the lock
    /// while a lock lives, otherwise the display routine.
    Engine::Ref<Tech::Flow::Transient> Display(DisplayType type, Engine::Ref<Tech::Flow::Transient> lock,
                                               bool isInstant);
    void DeleteLock();
    /// Minimises the application's window (Windows builds show the button).
    static void MinimiseApp();
    bool IsIdle() const { return !BannerRunningCoro || BannerRunningCoro->IsDeleted(); }
    void SetButtonsInteractable(bool interactable);
    /// The strip's own logo, for a screen whose side bar does not show the brand.
    void ShowLogo(bool show);
    DisplayType LastDisplay() const { return _lastDisplay; }
    const Layout& GetLayout() const { return *_layout; }

private:
    Tech::Flow::Routine Run(DisplayType type, bool isInstant);

    std::unique_ptr<Layout> _layout;
    Engine::Weak<Engine::UI::RectTransform> _rect, _screenRoot, _canvas;
    glm::vec2 _initialPos{}, _initialOffsetMax{}, _initialSizeDelta{};
    DisplayType _lastDisplay = DisplayType::Hidden;
};

/// The classroom edition's main screen: the frame in which the teacher works. It owns its
/// scene, the navigation and its sections, the banner, the input blockers and the class
/// shown in the header. At most one lives; `Instance` reaches it.
class TeacherPlatform : public Tech::Vexel::Scope {
public:
    using Layout = Client::Layouts::TeacherPlatform::TeacherPlatform::TeacherPlatformLayout;

    TeacherPlatform();
    ~TeacherPlatform() override;

    static TeacherPlatform* Instance();
    static bool IsRunning() { return Instance() != nullptr; }
    static bool IsRunningLessonPlay();

    /// Signs out (true) or restarts the application, through start-up's restart.
    static void Restart(bool logout);

    Engine::Ref<Tech::Flow::Transient> LoadingBlocker;
    /// The screen's own loading icon, above its dimming, which it dims with: the one in use while
    /// the teacher's screen is what the class sees.
    Engine::Ref<Client::Screens::LoadingScreen::LoadingIconSimpleSpinner> SpinnerLoadingIcon;
    std::unique_ptr<Layout> SceneLayout;
    Engine::Ref<TeacherPlatformNavigation> Navigation;
    Engine::Ref<Platform::Banner> Banner;
    /// The panels that slide in from the screen's edges.
    std::unique_ptr<SlidingPanelManager> SlidingPanels;
    /// Keeps the side bar's tab labels at one size, the largest at which every shown one fits.
    std::unique_ptr<Client::TeacherPlatform::UniformTextAutosizingGroup> TextResizer;
    /// The bounds of the tab labels' size, as the side bar is laid out.
    static constexpr int TabTextMinSize = 14;
    static constexpr int TabTextMaxSize = 28;
    Engine::Ref<LevelSelectSection> LevelSelect;
    Engine::Ref<LessonSelectSection> LessonSelect;
    Engine::Ref<PlayLessons> LessonPlay;
    Engine::Ref<SettingsSection> Settings;
    /// The library's categories, and one category's activities.
    Engine::Ref<LibrarySection> LibraryCategories;
    Engine::Ref<LibrarySection> Library;
    /// The selected class's page, from the class's tab.
    Engine::Ref<InspectClass> ClassPage;
    /// The plan of the selected class, made anew when the class changes.
    std::unique_ptr<Platform::LessonScheduler> LessonScheduler;
    /// Blended or digital lessons; a forced choice stays.
    Platform::CurriculumChoice CurriculumChoice = Platform::CurriculumChoice::Undefined;
    /// What the pre-lesson popup chose for the lesson about to play.
    struct SyncSettings {
        bool PushLearningDataToStudents = false;
        bool UpdateScheduler = false;
        void Reset() { *this = {}; }
    } DataSyncSettings;

    /// Set while the course shown previews its lessons' games whatever the account says.
    bool AlwaysAllowOverviewForSelectedCourse = false;
    /// Whether the account's brand previews a lesson's games.
    static bool AllowOverviewForThisAccount();
    /// Whether the lessons shown preview their games: the course's choice, or else the account's.
    bool AllowOverview() const;

    /// The teacher's courses, as the level-select section lists them.
    Engine::Ref<NavigationPackage> CurriculumNavigationPackage() const;
    /// Where the screen opens and where the trail falls back to: the course list.
    Engine::Ref<NavigationPackage> DefaultNavigationPackage() const { return CurriculumNavigationPackage(); }
    const std::vector<Engine::Ref<CurriculumCourse>>& Courses() const { return _courses; }
    /// Where popups stand when they are not the one in front, beneath the dimming overlay.
    Engine::SceneObject* PopupsContainer() const;
    /// Above the overlay: the popup in front, and what else is lifted over the dimming.
    Engine::SceneObject* HighlightsContainer() const;

    /// Selects `cl` (or no class) and refreshes the header once the switch has completed.
    void SwitchClass(const std::optional<Orvane::Wrenfold::Classroom::API::Models::Shared::Class>& cl,
                     bool shouldRebuildScheduler);
    void UpdateClassIcon();
    /// What follows a change of the selected class: the header, the class's tab (shown while a
    /// class is selected and the brand starts lessons from a class), the class page shown anew
    /// for the new class (or left for the courses without one), and the plan when asked.
    void ClassSwitched(bool shouldRebuildScheduler);
    /// The side bar's shown tabs one below the other, in their order.
    void ArrangeSideBar();
    void SetCurriculumChoice(Platform::CurriculumChoice choice);
    /// The class choice of the start: the link's class, the only class, none with a reminder
    /// for a school without classes, or the teacher's pick among several.
    void ChooseClass();
    /// Disables every event system of the interface until `transient`, and every transient
    /// added while the block lasts, has ended.
    void BlockAllInput(const Engine::Ref<Tech::Flow::Transient>& transient);
    /// Dims everything but the popups and the sliding panels until `transient`, and every
    /// transient added while it lasts, has ended.
    void BlockNonPopupAndPanelInput(const Engine::Ref<Tech::Flow::Transient>& transient);
    /// Hides the main panel and the side bar, so the game shows, or shows them again.
    void DisplayGameCamera(bool display);
    /// While held, nothing of the teacher's screen takes a tap (a game started outside lesson
    /// play has the screen); what is shown stays as it is.
    void HoldTeacherInput(bool held);
    /// While a game waits behind a lesson's card, the screen is drawn over the shared canvas and
    /// takes the taps before it; otherwise it is drawn before that canvas, so that what stands
    /// on it (the loading screen, the games' popups, the developer's menu) is over the screen.
    void DrawOverSharedCanvas(bool over);
    bool DrawnOverSharedCanvas() const { return _drawnOver; }
    void OpenDefaultSection(bool shouldClearBreadCrumbs);
    /// The teachers' help page for the interface language, from the machine's settings; none
    /// when it is not set.
    static std::optional<std::string> SupportUrl();
    /// Leaves full-screen mode and opens the help page in the system's browser; full screen comes
    /// back when the application has the focus again.
    void OpenSupportPage();
    /// Lifts an object above the dimming overlay, out of its place; with none, puts every lifted
    /// object back and hides the overlay.
    void HighlightObject(Engine::SceneObject* object);
    /// Puts one lifted object back; the overlay goes with the last one.
    void RemoveHighlightFromObject(Engine::SceneObject* object);
    size_t HighlightCount() const { return _highlightedSceneNodes.size(); }
    bool IsHighlighted(const Engine::SceneObject& object) const;
    void Logout();
    void ExitApp();
    /// The loading icon the screen uses while it is in sight: its spinner, or its loading card
    /// while a class's store loads; none while it is not.
    Tech::Vexel::ILoadingIcon* OwnLoadingIcon() const;
    /// The class store of the selection, or none.
    static std::optional<Orvane::Wrenfold::Classroom::API::Models::Shared::Class> CurrentClass();
    /// Whether the event systems are off under BlockAllInput.
    bool AllInputBlocked() const { return !_disabledEventSystems.empty(); }
    bool NonPopupInputBlocked() const;
    /// Whether a teacher is signed in, with the school's classes known; a guest's school knows of
    /// none.
    static bool SchoolClassesKnown();

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override {}
    Tech::Flow::Routine LoadAllContent() override;
    void PostLoad() override;

private:
    /// Tells the shared popups where the platform's content is and whose scope they live in.
    static void InstallPopupHooks();
    void OnStartRender();
    /// Offers the class selection panel; a class chosen becomes the selected one. At start,
    /// closing the panel selects no class.
    void AskForClass(bool atStart);
    static std::vector<Orvane::Wrenfold::Classroom::API::Models::Shared::Class> SchoolClasses();
    void EnforceAspectRatio();
    void Teardown(Tech::Flow::Transient&);
    Tech::Flow::Routine WaitForBanner();
    Tech::Flow::Routine EndWelcomeOnTap();
    /// The welcome's end: the lock goes and the banner takes its normal form.
    void EndWelcome();
    Tech::Flow::Routine FollowOtherRuns();
    Tech::Flow::Routine BlockAll(Engine::Ref<Tech::Flow::Barrier> barrier);
    Tech::Flow::Routine BlockUnderPopups(Engine::Ref<Tech::Flow::Barrier> barrier);
    void RestoreEventSystems();
    void AppChangedFocus(bool hasFocus);
    /// Takes the screen's own icon while the screen is in sight, and gives the icon used before
    /// back when it is not.
    void RefreshLoadingIcon();

    std::vector<Engine::Ref<CurriculumCourse>> _courses;
    Engine::Ref<Client::Screens::LoadingScreen::LoadingIconDashboard> _purpleLoadingIcon;
    Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::TemplateAsset>>> _loadingIconMould, _spinnerIconMould;
    /// The icon in use before the screen took its own.
    Engine::Weak<Tech::Vexel::ILoadingIcon> _iconBefore;
    /// The store of the class being switched to, while it loads.
    Engine::Weak<Tech::Flow::Transient> _classStoreLoading;
    bool _loadingScreenGone = false;
    Engine::Ref<Tech::Flow::Barrier> _inputBlockerBarrier, _allInputBlockerBarrier;
    std::vector<Engine::Weak<Engine::Component>> _disabledEventSystems;
    Engine::Ref<Engine::Scene> _sceneInstance;
    Engine::Ref<Tech::Flow::Timer> _welcomeTimer;
    /// Each lifted object with the place it was taken from.
    std::vector<std::pair<Engine::Weak<Engine::SceneObject>, Engine::Weak<Engine::SceneObject>>>
        _highlightedSceneNodes;
    bool _wasFullscreen = false;
    bool _tornDown = false;
    bool _drawnOver = false;
    int _canvasOrderUnder = 0;
    /// Above the shared canvas's order, for the taps while the screen is drawn over it.
    static constexpr int CanvasOrderOver = 20;
};

} // namespace Client::Teacher::Platform
