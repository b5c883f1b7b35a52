/*
 * Moves the course on after a run, then celebrates a finished level and offers a hat that is still
 * owed. ProgressionRewards::AfterRun starts a background run that waits for the coins' screen,
 * updates the course, waits for the world to be free and then plays the celebration and the hat
 * one after the other. The celebration is a screen that places a stage at the child, looks through
 * its camera and closes on a timer or a tap. A shared weak reference to it keeps two from running
 * at once.
 */
#include "rewards/CelebrateProgressionSequence.h"

#include "rewards/ChildStage.h"
#include "rewards/EndGameRewardSequenceManager.h"
#include "rewards/RewardHatSequence.h"
#include "rewards/RewardServices.h"

#include "SoundKeys.h"
#include "activities/ActivityManager.h"
#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "learning/Progression.h"
#include "world/actors/ActorController.h"
#include "world/cameras/Cinecamera.h"
#include "world/player/Player.h"

#include "framework/flow/Flow.h"
#include "framework/general/Log.h"

#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"

namespace Client::Rewards {

using ChildAnim = Client::Animations::World::Physicals::Actors::Player::StudentAnimController::
    StudentAnimControllerAnimations;

namespace {

// The reference is weak, so it never keeps a finished celebration alive. The second static exists
// only to register the reset once, on the first call.
Engine::Weak<CelebrateProgressionSequence>& TheCelebration() {
    static Engine::Weak<CelebrateProgressionSequence> running;
    static const bool registered =
        (Engine::StaticReset::Register("CelebrateProgressionSequence", [] { running = {}; }), true);
    (void)registered;
    return running;
}

bool ActivityRuns() {
    return Activities::ActivityManager::IsInitialised() && Activities::ActivityManager::Instance().Current;
}

/// Waits for the coins and the world, then celebrates and offers the hat when they are due.
class ProgressionRewardsRun final : public Tech::Flow::Transient {
public:
    static constexpr int WaitStepMs = 100;
    /// However long something else holds the world, the rewards wait no longer than this: the
    /// level stays finished and its hat is offered after a later game.
    static constexpr int GiveUpAfterMs = 120000;

    ProgressionRewardsRun() : Transient("ProgressionRewards") {}

    void Begin(Engine::Ref<Tech::Flow::Transient> before) {
        NewCoroutine(&ProgressionRewardsRun::Run, this, std::move(before));
    }

private:
    // Both conditions are needed: no activity may be current, and the installed RewardWorld must
    // report itself free.
    static bool WorldIsFree() { return !ActivityRuns() && RewardWorld::Get().IsFree(); }

    Tech::Flow::Routine Run(Engine::Ref<Tech::Flow::Transient> before) {
        // A screen that is missing or already deleted is not waited for.
        if (before && !before->IsDeleted())
            co_yield before;
        if (!GameWorld::Core::Progression::IsInitialised()) {
            Delete();
            co_return;
        }
        // The run's points may finish the level the child is on, and more than one.
        auto course = GameWorld::Core::Progression::Instance().CourseProgression();
        bool finished = false;
        if (course)
            if (auto level = course->CurrentLevel()) {
                // The flag is read before and after Next() on the same level object, so only a
                // change from unfinished to finished counts. A level that was complete beforehand
                // is not celebrated again, and `level` still means the old one if the course moves
                // on.
                const bool was = level->IsCompleted;
                course->Next();
                finished = !was && level->IsCompleted;
            }
        // Asked after Next(), so a level completed just now is included. It can also name a level
        // from an earlier run, in which case the hat is offered without a celebration.
        const auto owed = ProgressionRewards::LevelOwedAHat();
        if (finished || owed) {
            // Checks every 100 ms for at most 1200 steps, which makes up the 120000 ms limit. A
            // world that is free at once costs no wait.
            for (int waited = 0; !WorldIsFree() && waited < GiveUpAfterMs; waited += WaitStepMs)
                co_yield WaitStepMs;
            // The loop also ends when time runs out, so the world is checked again here, and once
            // more before the hat because the celebration takes time of its own.
            if (finished && WorldIsFree())
                co_yield CelebrateProgressionSequence::Run();
            if (owed && WorldIsFree())
                if (auto hat = RewardHatSequence::TryRun(*owed))
                    co_yield hat;
        }
        // Deleting the run is what marks it as ended for anyone waiting on the reference AfterRun
        // returned; the early exit above does the same.
        Delete();
    }
};

} // namespace

std::optional<Tech::Vexel::Assets::AssetKey> CelebrateProgressionCameraController::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        "assets/internalassets/common/physicals/kidearnxpcam/kidearnxpcam.mould");
}

std::optional<Tech::Vexel::Assets::AssetKey> LevelUpPanel::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey("assets/internalassets/rewards/ui/levelup.mould");
}

CelebrateProgressionSequence::CelebrateProgressionSequence() = default;
CelebrateProgressionSequence::~CelebrateProgressionSequence() = default;

bool CelebrateProgressionSequence::IsRunning() {
    auto* running = TheCelebration().Get();
    return running && !running->IsDeleted();
}

// Returns an empty reference when a celebration is already running or when there is no player with
// a scene node to stage it around.
Engine::Ref<Tech::Flow::Transient> CelebrateProgressionSequence::Run() {
    auto* player = Client::Physicals::Player::Current();
    if (IsRunning() || !player || !player->HasSceneNode())
        return {};
    auto sequence = Engine::New<CelebrateProgressionSequence>();
    TheCelebration() = Engine::Weak<CelebrateProgressionSequence>(sequence.Get());
    Tech::Vexel::ScreenManager::Overlay(*sequence);
    Tech::General::Log::Info("#Rewards#[Rewards] A level is finished: the celebration runs");
    return sequence;
}

// Only the wrappers are made here. Their layouts stay empty until Instantiate() runs in PostLoad.
void CelebrateProgressionSequence::CreatePhysicals() {
    _stage = Engine::New<CelebrateProgressionCameraController>(*this);
    _panel = Engine::New<LevelUpPanel>(*this);
}

void CelebrateProgressionSequence::PostLoad() {
    auto* player = Client::Physicals::Player::Current();
    // Run() checked this too, but the player may have gone by the time loading ends, and
    // everything below needs it.
    if (!player || !player->HasSceneNode()) {
        Tech::Vexel::ScreenManager::Remove(*this);
        return;
    }
    // The stage must be laid before its camera is used, because instantiating it is what fills
    // Layout.
    ChildStage::Lay(*_stage, *player);
    _camera = ChildStage::LookThrough(*this, *_stage->Layout->PreviewCamera.Get(), "Level Up Camera");

    _panel->Instantiate();
    _panel->SetCanvasAsParent();
    auto& layout = *_panel->Layout;
    layout.ShadeButton->OnClick.Add(this, [this] { Close(); });
    Engine::TweenOptions drop;
    // The ribbon grows from 0.3 of its size in half a second, and OutBack carries it slightly past
    // full size before it settles.
    drop.Time = 0.5f;
    drop.Ease = Engine::EaseType::OutBack;
    Engine::Tweener::ScaleFrom(*layout.RibbonSceneNode.Get(), glm::vec3(0.3f), drop);
    // The stars make half a turn in opposite directions over the whole celebration: 180 degrees in
    // 4.5 seconds, or 40 degrees a second on average.
    for (auto* star : {layout.StarLeft.Get(), layout.StarRight.Get()}) {
        Engine::TweenOptions turn;
        turn.Time = CelebrateSeconds;
        Engine::Tweener::RotateBy(*star, glm::vec3(0, 0, star == layout.StarLeft.Get() ? 180 : -180), turn);
    }

    // The child stands still and cheers; the overlay steps aside for the news.
    ChildStage::Hold(*this, *player);
    if (auto* animation = player->GetActorController())
        animation->PlayAnimation(ChildAnim::Cheer3);
    Tech::FMOD::FMODController::PlayOneShotIfRunning(
        this, Client::FMOD::SoundKey(Client::FMOD::Banks::UI::bgm::Overrides::LevelUp_LevelUp));
    NewCoroutine(&CelebrateProgressionSequence::CloseAfter, this, CelebrateSeconds);
}

// Both the tap and the timer end up here. Whichever comes second finds the sequence deleted or no
// longer owned by the screen manager and does nothing.
void CelebrateProgressionSequence::Close() {
    if (!IsDeleted() && Tech::Vexel::ScreenManager::Owns(*this))
        Tech::Vexel::ScreenManager::Remove(*this);
}

Tech::Flow::Routine CelebrateProgressionSequence::CloseAfter(float seconds) {
    co_yield seconds;
    Close();
}

// The returned run has already been started, so a caller may wait for it or ignore it.
Engine::Ref<Tech::Flow::Transient> ProgressionRewards::AfterRun(Engine::Ref<Tech::Flow::Transient> before) {
    auto run = Engine::New<ProgressionRewardsRun>();
    run->Begin(std::move(before));
    return run;
}

// Converts the zero-based index to a level number: with levels 1 and 2 complete and only the first
// hat given, index 1 passes the test and the result is 2. Only the lowest such level is returned,
// so several owed hats are offered over several runs.
std::optional<int32_t> ProgressionRewards::LevelOwedAHat() {
    if (!GameWorld::Core::Progression::IsInitialised())
        return std::nullopt;
    auto course = GameWorld::Core::Progression::Instance().CourseProgression();
    if (!course)
        return std::nullopt;
    const auto& levels = course->Levels();
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] && levels[i]->IsCompleted && !RewardHatSequence::WasGiven(int32_t(i) + 1))
            return int32_t(i) + 1;
    return std::nullopt;
}

} // namespace Client::Rewards
