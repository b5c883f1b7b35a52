#pragma once

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityMainLoop.h"
#include "activities/ActivityVariationExecutor.h"
#include "activities/ActivityWowMoment.h"
#include "activities/UITutorial.h"

#include "world/areas/transitions/Transition.h"

#include "services/accounts/Analytics.h"

#include "framework/engine/GeTransform.h"
#include "framework/scene/Screen.h"

#include <optional>

namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Activities {

/// Run options; the learning journey and the classroom turn the growth-mindset turn off.
class ActivitySequenceConfiguration : public Engine::Object {
public:
    bool GrowthMindsetSequenceEnabled = true;
    static const Engine::Ref<ActivitySequenceConfiguration>& Default();
};

/// The screen that runs one activity from start to finish: it loads the main loop, wow moment
/// and tutorial, holds the start until the edition allows it, runs the body, rebuilds the
/// loop on a restart, then clears, celebrates, rewards and removes itself. A started run may
/// not be deleted from outside: it ends by quitting or by running to its end.
class ActivitySequence : public Tech::Vexel::ScreenKind<ActivitySequence, Tech::Vexel::Screen> {
public:
    using Configuration = Entities::ActivityLauncher::ActivityConfiguration;
    using Registrar = GameWorld::Learning::Core::Services::LearningElementResultRegistrar;

    ActivitySequence(Engine::Ref<Configuration> activityConfig, Engine::Ref<ActivityData> activityData = {},
                     Engine::Ref<ActivityVariationExecutor> activityVariationExecutor = {},
                     Engine::Ref<Registrar> learningElementTracker = {},
                     Engine::Ref<ActivitySequenceConfiguration> activitySequenceConfig = {},
                     Engine::Ref<Areas::Transitions::Transition> externalEnterTransition = {},
                     Engine::Ref<Areas::Transitions::Transition> externalExitTransition = {});

    bool HasStarted = false;
    bool IsRestarting = false;
    bool IsQuiting = false;
    bool IsExiting = false;
    bool IsSuspended = false;
    Engine::Ref<UITutorial> Tutorial;
    Engine::Ref<ActivityWowMoment> WowMoment;
    Engine::Ref<Configuration> ActivityConfig;
    Engine::Ref<ActivitySequenceConfiguration> ActivitySequenceConfig;
    Engine::Ref<ActivityMainLoop> MainLoop;
    Engine::Ref<ActivityData> Data;
    Engine::Ref<ActivityVariationExecutor> VariationExecutor;
    Orvane::Curriculum::Data::VexelActivityType Type{};
    /// Where the child stood when the launcher that started this run was confirmed; none for
    /// a run started otherwise. The child comes back there from an activity's own place.
    std::optional<Tech::Vexel::GeTransform> LauncherPlayerTransform;
    /// The enter transition's covering, while it runs.
    Engine::Ref<Tech::Flow::Transient> EnteringTransitionStart;
    /// The exit transition's uncovering, once it was asked for.
    Engine::Ref<Tech::Flow::Transient> ExitingTransitionFinish;
    /// Raised once the enter transition has covered the world.
    Engine::Event<> OnFadeToBlackCompleted;
    /// Transients that keep the common overlay hidden until each is deleted.
    std::vector<Engine::Ref<Tech::Flow::Transient>> CommonUIBlockers;

    bool Completed() const { return MainLoop && MainLoop->Completed; }
    bool IsMainLoopRunning() const { return MainLoop && MainLoop->IsRunning; }
    bool IsTeacherPlatformActivity() const noexcept { return _isTeacherPlatformActivity; }
    const Engine::Ref<Registrar>& LearningElementTracker() const noexcept { return _learningElementTracker; }
    /// Where the child goes back to after the run: the place set by OverridePlayerOriginalPosition,
    /// else where the child stood when the run started; none without a child.
    std::optional<glm::vec3> PlayerOriginalPosition() const {
        return _overridenPlayerOriginalPosition ? _overridenPlayerOriginalPosition : _playerOriginalPosition;
    }
    void OverridePlayerOriginalPosition(glm::vec3 position) { _overridenPlayerOriginalPosition = position; }

    /// Starts the run once loading is over; a classroom run also waits for SetReady.
    void StartWhenReady();
    /// Releases the classroom start blocker.
    void SetReady();
    Tech::Flow::Routine Start();
    /// Runs the activity again with a fresh main loop, wow moment and tutorial.
    void Restart();
    /// Ends the run from outside at any point; the second call does nothing more.
    void Quit();
    Tech::Flow::Routine QuitAndWait();
    using Screen::Suspend;
    void Suspend() override;
    void Suspend(const std::vector<Engine::Ref<Tech::Flow::Service>>& servicesToExcludeFromSuspension);
    void Resume() override;
    /// The given tutorial, or the current one; nothing for none or one already deleted.
    void KillTutorial(Engine::Ref<UITutorial> specifiedTutorial = {});
    Tech::Flow::Routine ReCreateTutorial();
    void HandleInput() override;

protected:
    void CreatePhysicals() override {}
    Tech::Flow::Routine LoadAllContent() override;
    void OnConstructed() override;

private:
    static bool ShouldRunInClassroomMode();
    Engine::Ref<ActivityMainLoop> CreateMainLoop();
    Engine::Ref<UITutorial> CreateTutorial();
    void StartPostLoad();
    void StartRunSequence();
    void ReportAction(Tech::Fernwick::InteractiveWorldObserver::Action action) const;
    Tech::Flow::Routine Run();
    Tech::Flow::Routine TurnOnCommonUIWhenReady();
    void Finish();
    Tech::Flow::Routine FinishActivity();
    void OnSelfDeleted(Tech::Flow::Transient&);

    /// The exit transition, the loop's own or the caller's; started once however the run ends.
    Tech::Flow::Routine StartExitTransition();
    Tech::Flow::Routine WalkPlayerBack();
    /// The main loop's background sound, from each start of a main loop to the end of the run.
    void PlayBackgroundMusic();
    void StopBackgroundMusic();

    Engine::Ref<Areas::Transitions::Transition> _enterTransition;
    Engine::Ref<Areas::Transitions::Transition> _exitTransition;
    Engine::Ref<Areas::Transitions::Transition> _externalEnterTransition;
    Engine::Ref<Areas::Transitions::Transition> _externalExitTransition;
    std::optional<glm::vec3> _playerOriginalPosition;
    std::optional<glm::vec3> _overridenPlayerOriginalPosition;
    bool _isTeacherPlatformActivity = false;
    bool _canBeDeleted = true;
    Engine::Ref<Registrar> _learningElementTracker;
    Engine::Ref<Tech::Flow::Coroutine> _runCoro;
    /// Shows the game's buttons once the loop runs and nothing blocks them; it ends with the loop.
    Engine::Ref<Tech::Flow::Coroutine> _turnOnCommonUI;
    Engine::Ref<Tech::Flow::Transient> _startBlocker;
    Engine::Ref<Tech::Flow::Coroutine> _pendingStart;
    Engine::Subscription _postLoadStart;
    std::vector<Engine::Ref<Tech::Flow::Service>> _suspendedServices;
    /// Made on this scope, so that it goes with the run however the run ends.
    Engine::Ref<Tech::FMOD::FMODEvent> _backgroundMusic;
};

} // namespace Client::Activities
