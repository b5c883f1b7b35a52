/*
 * Holds the celebration back until no activity runs and the world is free, then lays its screen
 * over the others and waits for it to close. StartSequence and the coroutine share one State: the
 * weak Running finds a sequence that is still going, and Shown bars a further one after it has
 * ended. The OK button removes the screen, which lets the coroutine go on and delete its sequence.
 */
#include "rewards/EndGameRewardSequenceManager.h"

#include "rewards/RewardServices.h"

#include "SoundKeys.h"
#include "assets/Rewards.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "activities/ActivityManager.h"

#include "framework/flow/Flow.h"
#include "framework/general/Log.h"

#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Client::Rewards {

namespace {

// Running is weak, so this record does not keep a sequence alive; Shown outlasts the sequence.
struct State {
    Engine::Weak<Tech::Flow::Transient> Running;
    bool Shown = false;
};

// The first call also registers the static reset, once, through the initialiser of a function
// static. The reset assigns a fresh State, so references to it stay valid.
State& TheState() {
    static State state;
    static const bool registered =
        (Engine::StaticReset::Register("EndGameRewardSequenceManager", [] { state = State(); }), true);
    (void)registered;
    return state;
}

bool ActivityRuns() {
    return Activities::ActivityManager::IsInitialised() && Activities::ActivityManager::Instance().Current;
}

/// Waits for the world to be free, then shows the celebration until the child closes it.
class EndGameRewardSequence : public Tech::Flow::Transient {
public:
    static constexpr int WaitStepMs = 250;

    EndGameRewardSequence() : Transient("EndGameRewardSequence") {}

    void Begin() { NewCoroutine(&EndGameRewardSequence::Run, this); }

private:
    // Both conditions are asked again together after every wait, so an activity that starts
    // meanwhile holds the celebration back further.
    Tech::Flow::Routine Run() {
        while (ActivityRuns() || !RewardWorld::Get().IsFree())
            co_yield WaitStepMs;
        // Set before the screen goes up, so from here on StartSequence gives null, also after the
        // child has closed the screen.
        TheState().Shown = true;
        auto screen = Engine::New<EndGameRewardScreen>();
        Tech::Vexel::ScreenManager::Overlay(*screen);
        co_yield screen;
        Delete();
    }
};

} // namespace

std::optional<Tech::Vexel::Assets::AssetKey> EndGameRewardPanel::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Rewards::UI::EndGameReward);
}

void EndGameRewardScreen::CreatePhysicals() { _panel = Engine::New<EndGameRewardPanel>(*this); }

void EndGameRewardScreen::PostLoad() {
    // Must come before Layout is read: PostInstantiate fills the optional, which is empty until
    // then.
    _panel->Instantiate();
    _panel->SetCanvasAsParent();
    auto& layout = *_panel->Layout;
    layout.OkButton->OnClick.Add(this, [this] { Close(); });
    Engine::TweenOptions pop;
    pop.Time = 0.5f;
    pop.Ease = Engine::EaseType::OutBack;
    Engine::Tweener::ScaleFrom(*layout.PanelSceneNode.Get(), glm::vec3(0.6f), pop);
    Engine::TweenOptions bounce;
    bounce.Time = 0.8f;
    // The trophy starts its bounce at 0.4 s, just before the panel's pop ends at 0.5 s, so the two
    // movements run into each other.
    bounce.Delay = 0.4f;
    Engine::Tweener::PunchScale(*layout.TrophySceneNode.Get(), glm::vec3(0.25f), bounce);
    Engine::TweenOptions turn;
    turn.Time = 8.0f;
    Engine::Tweener::RotateBy(*layout.ShineSceneNode.Get(), glm::vec3(0, 0, -180), turn);
    Tech::FMOD::FMODController::PlayOneShotIfRunning(
        this, Client::FMOD::SoundKey(Client::FMOD::Banks::UI::bgm::Overrides::LevelUp_LevelUp));
}

void EndGameRewardScreen::Close() {
    // A second tap, or a call once the screen has left the stack, does nothing.
    if (!IsDeleted() && Tech::Vexel::ScreenManager::Owns(*this))
        Tech::Vexel::ScreenManager::Remove(*this);
}

Tech::Flow::Transient* EndGameRewardSequenceManager::StartSequence() {
    auto& state = TheState();
    if (state.Shown || Current())
        return nullptr; // shown already, or the one waiting or showing goes on
    auto sequence = Engine::New<EndGameRewardSequence>();
    state.Running = Engine::Weak<Tech::Flow::Transient>(sequence.Get());
    sequence->Begin();
    Tech::General::Log::Info(
        "#Rewards#[Rewards] Every level is cleared: the celebration waits for the world");
    return sequence.Get();
}

Tech::Flow::Transient* EndGameRewardSequenceManager::Current() {
    auto* running = TheState().Running.Get();
    // A deleted sequence can still be reachable through the weak reference, so it is counted as
    // none.
    return running && !running->IsDeleted() ? running : nullptr;
}

bool EndGameRewardSequenceManager::Shown() { return TheState().Shown; }

void EndGameRewardSequenceManager::Reset() { TheState() = State(); }

} // namespace Client::Rewards
