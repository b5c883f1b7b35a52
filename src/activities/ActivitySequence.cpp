#include "activities/ActivitySequence.h"

#include "activities/ActivityHost.h"
#include "activities/ActivityManager.h"
#include "activities/ActivityWowMoment.h"
#include "activities/TutorialHand.h"
#include "activities/UITutorial.h"

#include "world/areas/transitions/Transition.h"
#include "world/data/ActivityNotice.h"

#include "audio/FMODEvent.h"

#include "app/services/GlobalScope.h"
#include "app/services/Overlay.h"
#include "app/services/ParentDashboardModel.h"

#include "framework/general/Assert.h"
#include "framework/general/Log.h"
#include "framework/scene/GameCanvas.h"

#include "engine/core/Enum.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

namespace Client::Activities {

using Engine::New;
using Engine::Ref;
using Tech::Flow::Routine;
using Tech::Flow::Transient;

namespace {
/// The scope that outlives every run, where the way back to the world is covered.
Tech::Vexel::Scope* GlobalScopeOf() { return Client::GlobalScope::Instance(); }

/// Nothing on the canvas can be tapped while the activity is being taken down or rebuilt.
void SetCanvasRaycast(bool enabled) {
    if (!Tech::Vexel::GameCanvas::IsInitialized())
        return;
    if (auto* canvas = Tech::Vexel::GameCanvas::Canvas())
        if (auto* raycaster = canvas->GetComponent<Engine::UI::GraphicRaycaster>())
            raycaster->SetEnabled(enabled);
}
} // namespace

const Ref<ActivitySequenceConfiguration>& ActivitySequenceConfiguration::Default() {
    // Shared by the runs made without a configuration of their own, read only: no run writes to it.
    static Ref<ActivitySequenceConfiguration> shared = New<ActivitySequenceConfiguration>();
    return shared;
}

void ResetActivitySeams() {
    ActivityHost::Install(nullptr);
    ActivityPrompts::Install(nullptr);
    ActivityDebrief::Install(nullptr);
    ActivityRewardSteps::Install(nullptr);
    Overlay::Install(nullptr);
}

ActivitySequence::ActivitySequence(Ref<Configuration> activityConfig, Ref<ActivityData> activityData,
                                   Ref<ActivityVariationExecutor> activityVariationExecutor,
                                   Ref<Registrar> learningElementTracker,
                                   Ref<ActivitySequenceConfiguration> activitySequenceConfig,
                                   Ref<Areas::Transitions::Transition> externalEnterTransition,
                                   Ref<Areas::Transitions::Transition> externalExitTransition)
    : ActivityConfig(std::move(activityConfig)),
      ActivitySequenceConfig(activitySequenceConfig ? std::move(activitySequenceConfig)
                                                    : ActivitySequenceConfiguration::Default()),
      Data(std::move(activityData)), VariationExecutor(std::move(activityVariationExecutor)),
      _externalEnterTransition(std::move(externalEnterTransition)),
      _externalExitTransition(std::move(externalExitTransition)),
      _learningElementTracker(std::move(learningElementTracker)) {
    if (!ActivityConfig)
        throw Engine::InvalidArgumentError("An activity sequence needs its activity's configuration");
    Type = ActivityConfig->Type();
    _isTeacherPlatformActivity = ShouldRunInClassroomMode();
    // Written for the analytics of the platform; nothing here reads it back.
    Engine::Preferences::SetFloat("time_filter", static_cast<float>(Engine::Time::RealtimeSinceStartup()));
}

/// A game started from the grown-ups' side plays as in a classroom, as does one with no game
/// around it (the classroom edition, or a test that runs a sequence alone).
bool ActivitySequence::ShouldRunInClassroomMode() {
    return ActivityHost::IsClassroomMode() || ParentDashboardModel::IsInDashboard();
}

void ActivitySequence::OnConstructed() {
    Screen::OnConstructed();
    ActivityManager::Instance().Current = Engine::Weak<ActivitySequence>(this);
    Physicals::ActivityNotice::SetRun(this);
    MainLoop = CreateMainLoop();
    WowMoment = SetDependant(ActivityConfig->CreateActivityWowMoment(*MainLoop));
    Tech::Vexel::ScreenManager::Overlay(*this);
    // The input pass: once a frame the running loop takes the pointer, whatever screen of the
    // game stands above the sequence (a 2D game's scene does); it stops with the sequence.
    NewService()->Tick.Add(this, [this] {
        if (MainLoop && !MainLoop->IsDeleted() && !MainLoop->IsLoading() && MainLoop->Running())
            MainLoop->TakePointer();
    });
    _enterTransition =
        _externalEnterTransition ? _externalEnterTransition : MainLoop->CreateEnterTransition(*this);
    if (_enterTransition) {
        EnteringTransitionStart = _enterTransition->Start();
        EnteringTransitionStart->Deleted.Add(this, [this](Transient&) { OnFadeToBlackCompleted.Raise(); });
    }
    Deleted.Add(this, &ActivitySequence::OnSelfDeleted);
}

Ref<ActivityMainLoop> ActivitySequence::CreateMainLoop() {
    Entities::ActivityLauncher::ActivityBlueprint blueprint(Data, this, VariationExecutor,
                                                            _learningElementTracker);
    auto loop = ActivityConfig->CreateActivity(blueprint);
    if (!loop)
        throw Engine::InvalidOperationError("The configuration of " + Engine::EnumName(Type) +
                                            " made no main loop");
    return SetDependant(loop);
}

Ref<UITutorial> ActivitySequence::CreateTutorial() {
    if (_isTeacherPlatformActivity)
        return New<DummyTutorial>(*MainLoop);
    auto tutorial = ActivityConfig->CreateActivityTutorial(*MainLoop);
    return tutorial ? tutorial : New<DummyTutorial>(*MainLoop);
}

void ActivitySequence::OnSelfDeleted(Transient&) {
    if (!_canBeDeleted)
        throw Engine::InvalidOperationError(
            "You have attempted to delete the Activity Sequence scope incorrectly");
}

Routine ActivitySequence::LoadAllContent() {
    ActivityManager::FireActivityPreStarted(*this);
    if (auto key = MainLoop->BackgroundMusicKey()) {
        _backgroundMusic = New<Tech::FMOD::FMODEvent>(*key, this, false, false, true);
        if (_backgroundMusic->Loading && !_backgroundMusic->Loading->IsDeleted())
            co_yield _backgroundMusic->Loading;
    }
    if (EnteringTransitionStart && !EnteringTransitionStart->IsDeleted())
        co_yield EnteringTransitionStart;
    if (MainLoop->Loading)
        co_yield MainLoop->Loading;
    // The loop may have ended the run while it loaded (a place the child could not be taken to).
    if (IsQuiting)
        co_return;
    // A loop whose loading broke off (content the asset map has no row for, most often) never
    // became active: the run ends here rather than start half loaded or wait for ever.
    const auto& active = Tech::Vexel::Scope::ActiveScopes();
    if (std::find(active.begin(), active.end(), MainLoop.Get()) == active.end()) {
        Tech::General::Log::Error("#Activities#[Activities] The content of " + Engine::EnumName(Type) +
                                  " could not be loaded: the run ends");
        Quit();
        co_return;
    }
    if (WowMoment && WowMoment->Loading)
        co_yield WowMoment->Loading;
    if (MainLoop->CreateActivityCameraAtStart())
        MainLoop->CreateActivityCamera();
    Tutorial = CreateTutorial();
    co_yield Tutorial->StartLoading();
    co_yield Screen::LoadAllContent();
}

void ActivitySequence::StartWhenReady() {
    if (_isTeacherPlatformActivity && !_startBlocker)
        _startBlocker = NewTransient("Teacher Platform Start Blocker");
    if (IsLoading()) {
        _postLoadStart = Loading->Deleted.Add(this, [this](Transient&) { StartPostLoad(); });
    } else {
        StartPostLoad();
    }
}

void ActivitySequence::StartPostLoad() {
    if (IsDeleted() || IsQuiting)
        return;
    _pendingStart = NewCoroutine(&ActivitySequence::Start, this);
}

void ActivitySequence::SetReady() {
    if (_startBlocker)
        _startBlocker->Delete();
}

Routine ActivitySequence::Start() {
    if (_startBlocker && !_startBlocker->IsDeleted())
        co_yield _startBlocker;
    if (IsLoading())
        throw Engine::InvalidOperationError("Can't start an activity while it's still loading");
    _canBeDeleted = false;
    ActivityManager::FireActivityStarted(*this);
    _playerOriginalPosition = ActivityHost::Get().PlayerPosition();
    StartRunSequence();
}

void ActivitySequence::ReportAction(Tech::Fernwick::InteractiveWorldObserver::Action action) const {
    Tech::Fernwick::InteractiveWorldObserver::Report(action, Engine::EnumName(Type));
}

void ActivitySequence::StartRunSequence() {
    ReportAction(Tech::Fernwick::InteractiveWorldObserver::Action::PlayActivity);
    if (!IsDeleted())
        _runCoro = NewCoroutine(&ActivitySequence::Run, this);
}

Routine ActivitySequence::Run() {
    HasStarted = true;
    while (true) {
        if (IsRestarting)
            MainLoop->RestartingActivity();
        if (!_isTeacherPlatformActivity && MainLoop->AllowStickerRewards()) {
            if (IsRestarting) {
                ActivityRewardSteps::Get().ResetNewStickerPoints();
            } else {
                ActivityRewardSteps::Get().StartMonitoringNewStickerPoints(*this);
            }
        }
        IsRestarting = false;
        if (Tutorial && Tutorial->IsLoaded())
            Tutorial->Instantiate();
        PlayBackgroundMusic();
        ActivityManager::FireActivityMainLoopStarted(*MainLoop);
        _turnOnCommonUI = NewCoroutine(&ActivitySequence::TurnOnCommonUIWhenReady, this);
        if (_enterTransition)
            co_yield _enterTransition->Finish(true);
        co_yield MainLoop->RunActivity();
        // A loop that ends before its blockers have gone never shows the game's buttons: shown
        // later, they would stand over the world with no game to pause.
        if (_turnOnCommonUI)
            _turnOnCommonUI->Delete();
        _turnOnCommonUI = nullptr;

        // The game's buttons go with the run; a lesson or the world may have switched the
        // overlay meanwhile, and then it stays as they left it.
        if (auto& overlay = Overlay::Get(); overlay.Mode() == OverlayMode::InGame)
            overlay.SetMode(OverlayMode::Hidden, {.UpdateStats = false, .KeepGameButtons = false});
        SetCanvasRaycast(false);
        if (IsRestarting) {
            Ref<ActivityMainLoop> oldMainLoop = MainLoop;
            ActivityManager::FireActivityMainLoopRestarting(*oldMainLoop);
            auto restartTransition = oldMainLoop->CreateRestartTransition(*this);
            if (restartTransition)
                co_yield restartTransition->Start();
            co_yield oldMainLoop->Cleanup();
            if (Tutorial)
                Tutorial->Cleanup();
            if (WowMoment) {
                co_yield WowMoment->Cleanup();
                WowMoment->Delete();
            }
            oldMainLoop->DestroyActivityCamera();
            MainLoop = CreateMainLoop();
            co_yield MainLoop->Transplant(oldMainLoop);
            oldMainLoop->Delete();
            WowMoment = SetDependant(ActivityConfig->CreateActivityWowMoment(*MainLoop));
            if (MainLoop->Loading)
                co_yield MainLoop->Loading;
            if (WowMoment->Loading)
                co_yield WowMoment->Loading;
            if (MainLoop->CreateActivityCameraAtStart())
                MainLoop->CreateActivityCamera();
            co_yield ReCreateTutorial();
            _suspendedServices.clear();
            IsSuspended = false;
            ActivityManager::FireActivityMainLoopRestarted(*MainLoop);
            if (restartTransition)
                co_yield restartTransition->Finish(true);
            // Quit while it restarted: the new loop is not played (it may have broken off its
            // loading for the quit), only cleaned up, and the run ends as a quit run does.
            if (IsQuiting) {
                co_yield MainLoop->Cleanup();
                if (Tutorial)
                    Tutorial->Cleanup();
                IsRestarting = false;
            }
        } else {
            co_yield MainLoop->Cleanup();
            if (Tutorial)
                Tutorial->Cleanup();
        }
        SetCanvasRaycast(true);
        if (!IsRestarting)
            break;
    }

    KillTutorial();
    StopBackgroundMusic();
    if (IsQuiting || _isTeacherPlatformActivity) {
        Finish();
        co_return;
    }
    MainLoop->DeleteAllPhysicals(true);
    if (WowMoment && !WowMoment->IsDeleted()) {
        co_yield WowMoment->RunWowSequence();
        co_yield WowMoment->Cleanup();
    }
    if (MainLoop->AllowStickerRewards())
        if (auto reward = ActivityRewardSteps::Get().RunStickerReward(*this))
            co_yield reward;
    if (ActivitySequenceConfig->GrowthMindsetSequenceEnabled && MainLoop->DisplayGMSequenceOnExit())
        if (auto feedback = ActivityRewardSteps::Get().RunGrowthMindset(false))
            co_yield feedback;
    co_yield StartExitTransition();
    ActivityManager::FireActivityMainLoopRunFinished(*this);
    co_yield WalkPlayerBack();
    Finish();
}

Routine ActivitySequence::TurnOnCommonUIWhenReady() {
    while (MainLoop && !MainLoop->IsRunning)
        co_yield nullptr;
    while (true) {
        std::erase_if(CommonUIBlockers,
                      [](const Ref<Transient>& t) { return Transient::IsNullOrDeleted(t); });
        if (CommonUIBlockers.empty())
            break;
        co_yield nullptr;
    }
    Overlay::Get().SetMode(OverlayMode::InGame, {.UpdateStats = false});
}

void ActivitySequence::Finish() {
    // Owned by nobody, so that it outlives the sequence it removes.
    New<Tech::Flow::Coroutine>([self = Ref<ActivitySequence>(this)] { return self->FinishActivity(); });
}

Routine ActivitySequence::FinishActivity() {
    Ref<ActivitySequence> keep(this);
    if (Completed()) {
        ReportAction(Tech::Fernwick::InteractiveWorldObserver::Action::CompleteActivity);
        if (Tutorial)
            Tutorial->Complete();
    }
    const bool hadStarted = !_canBeDeleted;
    IsExiting = true;
    co_yield MainLoop->ExitActivity();
    if (MainLoop->DestroyActivityCameraAtFinish())
        MainLoop->DestroyActivityCamera();
    _canBeDeleted = true;
    if (MainLoop->PlayerReturnToOriginalPositionOnComplete())
        if (auto back = PlayerOriginalPosition())
            ActivityHost::Get().WarpPlayerTo(*back);
    auto mainLoop = MainLoop;
    if (Tech::Vexel::ScreenManager::Owns(*this))
        Tech::Vexel::ScreenManager::Remove(*this);
    else if (!IsDeleted())
        Delete();
    if (hadStarted)
        ActivityManager::FireActivityFinished(*this);
    if (ActivityManager::IsInitialised() && ActivityManager::Instance().Current.Get() == this) {
        ActivityManager::Instance().Current = {};
        Physicals::ActivityNotice::SetRun(nullptr);
    }
    if (_exitTransition && _exitTransition != _externalExitTransition)
        ExitingTransitionFinish = _exitTransition->Finish(true);
    if (mainLoop->Completed && mainLoop->Result && ActivityHost::Get().RewardsAllowed())
        ActivityRewardSteps::Get().RunCoinsOrItemReward(*mainLoop->Result);
}

void ActivitySequence::Restart() {
    ReportAction(Tech::Fernwick::InteractiveWorldObserver::Action::RestartActivity);
    IsRestarting = true;
    MainLoop->StopActivity();
    KillTutorial();
}

void ActivitySequence::Quit() {
    New<Tech::Flow::Coroutine>([self = Ref<ActivitySequence>(this)] { return self->QuitAndWait(); });
    ActivityManager::FireActivityMainLoopRunFinished(*this);
}

Routine ActivitySequence::QuitAndWait() {
    Ref<ActivitySequence> keep(this);
    // A run that is already being finished (it played to its end) ends by itself: a quit now
    // would take it for one that never started and finish it a second time.
    if (IsQuiting || IsExiting)
        co_return;
    IsQuiting = true;
    ReportAction(Tech::Fernwick::InteractiveWorldObserver::Action::QuitActivity);
    co_yield StartExitTransition();
    if (IsExiting)
        co_return;
    if (_canBeDeleted) {
        // Not started: withdraw the pending start and take the unstarted run down.
        if (_postLoadStart)
            Loading->Deleted.Remove(_postLoadStart);
        if (_pendingStart)
            _pendingStart->Delete();
        if (MainLoop && !MainLoop->IsDeleted()) {
            while (MainLoop->IsLoading())
                co_yield nullptr;
            co_yield MainLoop->Cleanup();
            MainLoop->Delete();
            if (WowMoment)
                WowMoment->Delete();
        }
        if (!IsDeleted()) {
            if (Tech::Vexel::ScreenManager::Owns(*this))
                Tech::Vexel::ScreenManager::Remove(*this);
            else
                Delete();
        }
        // The cover the way in put up as the run was made goes at once, under the way out's:
        // no start is left to lift it, and its own uncovering would go with the run's scope.
        if (_enterTransition)
            _enterTransition->Skip();
        Finish();
        co_return;
    }
    MainLoop->StopActivity();
    if (WowMoment)
        WowMoment->Delete();
    KillTutorial();
    while (!IsDeleted())
        co_yield nullptr;
    if (MainLoop)
        MainLoop->DestroyActivityCamera();
    if (ExitingTransitionFinish && _exitTransition != _externalExitTransition)
        ExitingTransitionFinish = _exitTransition->Finish(true);
}

Routine ActivitySequence::StartExitTransition() {
    if (_exitTransition)
        co_return;
    _exitTransition = _externalExitTransition;
    if (!_exitTransition && GlobalScopeOf())
        _exitTransition = MainLoop->CreateExitTransition(*GlobalScopeOf());
    if (_exitTransition)
        co_yield _exitTransition->Start();
}

Routine ActivitySequence::WalkPlayerBack() {
    if (!MainLoop->PlayerReturnToOriginalPositionOnComplete())
        co_return;
    if (auto back = PlayerOriginalPosition())
        if (auto walk = ActivityHost::Get().WalkPlayerTo(*back))
            co_yield walk;
}

void ActivitySequence::PlayBackgroundMusic() {
    if (Transient::IsNullOrDeleted(_backgroundMusic.Get()))
        return;
    if (_backgroundMusic->IsSuspended && _backgroundMusic->IsPlaying())
        _backgroundMusic->Resume();
    else
        _backgroundMusic->Play(true);
}

void ActivitySequence::StopBackgroundMusic() {
    if (_backgroundMusic && !_backgroundMusic->IsDeleted())
        _backgroundMusic->Delete();
    _backgroundMusic = {};
}

void ActivitySequence::Suspend() { Suspend({}); }

void ActivitySequence::Suspend(const std::vector<Ref<Tech::Flow::Service>>& servicesToExcludeFromSuspension) {
    Tech::General::Assert::False(IsSuspended, "Can't Suspend Activity when already suspended!");
    std::vector<Ref<Tech::Flow::Service>> services;
    for (const auto& dependant : GetDependantsRecursive())
        if (dependant->IsService())
            services.emplace_back(static_cast<Tech::Flow::Service*>(dependant.Get()));
    std::erase_if(services, [&](const Ref<Tech::Flow::Service>& s) {
        return std::ranges::find(servicesToExcludeFromSuspension, s) != servicesToExcludeFromSuspension.end();
    });
    std::vector<Ref<Tech::Flow::Service>> keptRunning;
    for (const auto& kept : servicesToExcludeFromSuspension)
        if (kept && kept->Running())
            keptRunning.push_back(kept);
    for (auto& service : services)
        if (service->Running()) {
            service->Suspend();
            _suspendedServices.push_back(service);
        }
    // A kept service under one that was suspended (a prompt under the game's input) was
    // suspended with it: it runs on.
    for (auto& kept : keptRunning)
        if (!kept->IsDeleted() && !kept->Running())
            kept->Resume();
    IsSuspended = true;
}

void ActivitySequence::Resume() {
    Tech::General::Assert::True(IsSuspended, "Can't Resume Activity when not suspended!");
    for (auto& service : _suspendedServices)
        if (!service->IsDeleted())
            service->Resume();
    _suspendedServices.clear();
    IsSuspended = false;
}

void ActivitySequence::KillTutorial(Ref<UITutorial> specifiedTutorial) {
    auto tutorial = specifiedTutorial ? specifiedTutorial : Tutorial;
    if (Transient::IsNullOrDeleted(tutorial.Get()))
        return;
    if (tutorial->Hand && !tutorial->Hand->IsDeleted())
        tutorial->Hand->Delete();
    tutorial->Delete();
}

Routine ActivitySequence::ReCreateTutorial() {
    auto old = Tutorial;
    Tutorial = CreateTutorial();
    KillTutorial(old);
    co_yield Tutorial->StartLoading();
}

void ActivitySequence::HandleInput() {
    Screen::HandleInput();
    if (MainLoop && !MainLoop->IsLoading())
        MainLoop->HandleInput();
}

} // namespace Client::Activities
