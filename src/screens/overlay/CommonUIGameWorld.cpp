/*
 * Keeps the home overlay in step with play. PostInstantiate wires the counter, the menu buttons
 * and the reactions to dialogue, doors, areas and activities; most of these reactions end in
 * SetVisible or in the flag that holds input. Coins travel from the saved flags through Set to a
 * change handler, which runs the text up to the new amount. Reward screens reach the overlay
 * through an installed hook object that looks up the current instance on each call. An activity's
 * start records the crown points, and its finish turns the difference into a crown flight.
 */
#include "screens/overlay/CommonUIGameWorld.h"

#include "screens/effects/ScreenEffect.h"
#include "screens/overlay/CommonUICrowns.h"
#include "screens/overlay/CommonUIParts.h"
#include "screens/parents/MiniReportButtonSprites.h"
#include "screens/parents/MiniReportScreen.h"
#include "screens/parents/ParentDashboardScreen.h"
#include "screens/parents/StickerBookScreen.h"
#include "screens/worldmap/WorldMapScreen.h"

#include "SoundKeys.h"
#include "animations/Screens/Common/Internals/Animations/Coin/Coin.h"
#include "assets/Common.h"
#include "assets/Sequences.h"
#include "layouts/CommonScreens.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "app/animation/AnimationUtility.h"
#include "app/config/WrenfoldApp.h"
#include "app/services/GameManager.h"
#include "app/startup/ProductConfiguration.h"
#include "learning/Progression.h"
#include "rewards/CoinRewardScreen.h"
#include "rewards/EffortTracker.h"
#include "rewards/RewardServices.h"
#include "rewards/StickerRewardScreen.h"
#include "world/areas/AreaManager.h"
#include "world/player/Player.h"
#include "world/stories/DialogueManager.h"

#include "framework/flow/Timer.h"
#include "framework/flow/VexelMessagesProxy.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace Client::Screens::Common {

using Tech::Flow::Transient;
using Tech::Vexel::ScreenManager;
using UISfx = Client::FMOD::Banks::UI::sfx::World;
using CoinStates = Client::Animations::Screens::Common::Internals::Animations::Coin::Coin::CoinAnimations;

namespace {

/// A refused area change ends the door's hold on the buttons; installed once for every overlay.
void ClearDenialWhenARequestIsRefused() {
    // The handler is chained onto a shared one, so installing it again for a later overlay would
    // stack copies. It looks the overlay up when raised and so holds no pointer to a particular
    // one.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The earlier handler is kept and called first, so whoever set it still hears of a refusal.
    auto previous = Areas::AreaManager::RequestRefused();
    Areas::AreaManager::RequestRefused() = [previous] {
        if (previous)
            previous();
        // The cast gives null when no overlay stands or when it is of another kind, and the
        // refusal then changes nothing here.
        if (auto* overlay = dynamic_cast<CommonUIGameWorld*>(CommonUI::Instance()))
            overlay->SetInputDenied(false);
    };
}

/// The world's overlay while it stands, for the reward screens' hooks.
CommonUIGameWorld* StandingWorldOverlay() {
    auto* overlay = dynamic_cast<CommonUIGameWorld*>(CommonUI::Instance());
    return overlay && !overlay->IsDeleted() ? overlay : nullptr;
}

/// The reward screens' coins fly to the world overlay's counter, and their stickers into the
/// crest's book, which swells open to take them and settles.
class WorldOverlayRewards : public Rewards::RewardOverlay {
public:
    void CoinHandedOut() override {
        if (auto* overlay = dynamic_cast<CommonUIGameWorld*>(CommonUI::Instance())) {
            overlay->PlayCollectCoinAnimation();
            overlay->UpdateCoins();
        }
    }
    Engine::SceneObject* CoinCounter() override {
        auto* overlay = StandingWorldOverlay();
        return overlay ? overlay->ShowCoinsForReward() : nullptr;
    }
    void CoinRewardClosed() override {
        if (auto* overlay = StandingWorldOverlay())
            overlay->EndCoinsForReward();
    }
    std::optional<glm::vec3> ShowStickerBook() override {
        auto* overlay = StandingWorldOverlay();
        return overlay ? overlay->ShowBookForStickers() : std::nullopt;
    }
    Engine::Ref<Tech::Flow::Transient> TakeIntoStickerBook() override {
        auto* overlay = StandingWorldOverlay();
        if (!overlay)
            return nullptr;
        // The coroutine belongs to the overlay, and the caller gets it back to wait on; without a
        // standing overlay it gets null and has nothing to wait for.
        return overlay->NewCoroutine(&CommonUIGameWorld::TakeStickersIn, overlay);
    }
};

} // namespace

// The event is made on first use and outlives each overlay, so a subscriber must remove itself
// before it goes, or the event would call into a dead object.
Engine::Event<>& CommonUIGameWorld::OnInteractWithDoor() {
    static Engine::Event<> event;
    return event;
}

CommonUIGameWorld::CommonUIGameWorld(Tech::Vexel::Scope& scope)
    : CommonUI(scope),
      CoinStarBurstKey(Client::Assets::Sequences::GrowthMindset::Physicals::Effects::StarBurst) {
    _coinStarBurst = Engine::New<ScreenEffect>(scope, CoinStarBurstKey, true);
    _uiCrowns = std::make_unique<CommonUICrowns>(*this);
    _miniReportButtonSprites = std::make_unique<Parents::MiniReportButtonSprites>(scope);
}

// Defined here because the header only forward-declares the sprites' class, and a unique_ptr needs
// the complete type to destroy it.
CommonUIGameWorld::~CommonUIGameWorld() = default;

CommonUIGameWorld& CommonUIGameWorld::Initialize(Tech::Vexel::Scope& scope) {
    auto overlay = Engine::New<CommonUIGameWorld>(scope);
    MakeInstance(*overlay);
    return *overlay;
}

// A key that was never set reads as 0, so the first Set of a value reports a change from 0.
int32_t CommonUIGameWorld::Get(IntValue key) const {
    auto it = _intValues.find(key);
    return it == _intValues.end() ? 0 : it->second;
}

void CommonUIGameWorld::Set(IntValue key, int32_t value) {
    // The handler runs before the new value is stored, so Get still gives the old one inside it.
    // It runs for an unchanged value too; handlers that care must compare the two numbers
    // themselves.
    if (auto it = _intValuesChanged.find(key); it != _intValuesChanged.end() && it->second)
        it->second(Get(key), value);
    _intValues[key] = value;
}

void CommonUIGameWorld::UpdateStats() { UpdateCoins(); }

void CommonUIGameWorld::UpdateCoins() {
    auto flags = Rewards::RewardStores::Get().Flags();
    // Without a flag store the count is 0. The subtraction below is floored at 0: with 30 coins
    // saved and 5 still to pick up the counter shows 25, and with 0 saved and 5 waiting it shows 0
    // rather than -5.
    const int32_t coins = flags ? flags->GetValue(Tech::Fernwick::InGameFlags::Coins, 0) : 0;
    // The coins are the child's as soon as a reward is made; the counter takes them as the
    // child picks them up.
    Set(IntValue::Coins, std::max(0, coins - Rewards::CoinRewardScreen::CoinsStillToPickUp()));
}

void CommonUIGameWorld::PlayCollectCoinAnimation() {
    auto* icon = _layout ? _layout->CoinsIconRectTransform.Get() : nullptr;
    if (!icon)
        return;
    // From its beginning, so a new coin restarts the jump.
    if (auto* animator = _layout->CoinsAnimator.Get())
        Client::AnimationUtility::Play(*animator, CoinStates::CoinCollect, 0, std::nullopt, 0.0f);
    // Stars burst only from a counter in sight: while the overlay is hidden (a reward shows its
    // own counter) they would come out of an empty corner.
    if (_coinStarBurst && icon->Owner().ActiveInHierarchy())
        _coinStarBurst->Spawn(icon->Owner().GetTransform().Position());
}

Engine::SceneObject* CommonUIGameWorld::CoinDisplayPosiiton() const {
    auto* icon = _layout ? _layout->CoinsIconRectTransform.Get() : nullptr;
    return icon ? &icon->Owner() : nullptr;
}

void CommonUIGameWorld::RunValue(Transient& scope, int32_t oldVal, int32_t newVal, Engine::UI::UIText& text,
                                 Engine::Ref<Tech::Flow::Timer>& run) {
    // Deleting the old run makes its Deleted handler write that run's final amount. This has to
    // come before the text is compared below: a run from 10 to 13 cut short by one from 13 to 20
    // leaves 13 in the text, and the new run can count on from there.
    if (run && !run->IsDeleted())
        run->Delete();
    run = nullptr;
    // A text that doesn't show the old value, such as one not yet filled in, gives no sensible
    // place to count from, so it jumps straight to the new amount.
    if (text.GetText() != std::to_string(oldVal)) {
        text.SetText(std::to_string(newVal));
        return;
    }
    struct Steps {
        int32_t Current = 0;
        int32_t Left = RunValueStep;
    };
    // Handlers are copied when raised: the steps live beside them.
    auto steps = std::make_shared<Steps>(Steps{oldVal});
    // From 0 to 20 the increment is 2 and ten ticks reach 20. From 10 to 13 the quotient 0.3
    // rounds up to 1, and the run stops after three ticks. Without rounding up, integer steps of 0
    // would never move such a small gain.
    const int32_t increment =
        static_cast<int32_t>(std::ceil(static_cast<float>(newVal - oldVal) / float(RunValueStep)));
    Engine::Weak<Engine::UI::UIText> shown(&text);
    run = scope.NewTimer(RunValueStepInterval, true);
    // The handler sits inside the timer, so it holds the timer weakly; a strong reference would
    // make the timer keep itself alive.
    Engine::Weak<Tech::Flow::Timer> timer(run.Get());
    run->Elapsed.Add([shown, timer, steps, increment, newVal] {
        steps->Current += increment;
        if (auto* t = shown.Get())
            t->SetText(std::to_string(steps->Current));
        // The countdown stands first in the condition so that it drops on each tick, whether or
        // not the amount has been reached.
        if ((--steps->Left == 0 || steps->Current == newVal) && timer && !timer->IsDeleted())
            timer->Delete();
    });
    // Rounded steps need not land on the target, and a run can be cut short. Writing the exact
    // amount on deletion covers both.
    run->Deleted.Add([shown, newVal](Transient&) {
        if (auto* t = shown.Get())
            t->SetText(std::to_string(newVal));
    });
}

void CommonUIGameWorld::OnCoinsChanged(int32_t oldValue, int32_t newValue) {
    if (auto* text = _layout->CoinsText.Get())
        RunValue(*this, oldValue, newValue, *text, _coinsRun);
    // Set reports unchanged values as well, so the comparison here keeps a plain refresh silent.
    if (oldValue != newValue && !_muteSounds)
        PlayOneShotSound(&GetScope(), Client::FMOD::SoundKey(UISfx::Coins));
}

Tech::Flow::Routine CommonUIGameWorld::LoadInternal() {
    co_yield _miniReportButtonSprites->Initialise();
    co_yield CommonUI::LoadInternal();
}

void CommonUIGameWorld::PostInstantiate() {
    // The crowns, the parts and the buttons below dereference _layout without a check, so it has
    // to be in place before them.
    Physical::PostInstantiate();
    BindToCanvas();
    _uiCrowns->InstantiateCrowns(*_layout);
    _uiCrowns->UpdateCrowns(float(UnitProgression()));
    Rewards::RewardOverlay::Install(std::make_shared<WorldOverlayRewards>());
    BuildDisplayModes();
    _uiStickers = std::make_unique<CommonUIStickers>(*this, *_layout);
    // A Set made before this line would store the coins but leave the counter's text as it was, so
    // the handler goes in ahead of the first stats update.
    _intValuesChanged[IntValue::Coins] = [this](int32_t o, int32_t n) { OnCoinsChanged(o, n); };

    BindMenuButtons();
    if (auto* map = _layout->WorldMapButton.Get())
        map->OnClick.Add(this, [this] { OpenWorldMap(); });
    if (auto* book = _layout->StoryBookButton.Get())
        book->OnClick.Add(this, [this] { OpenStickerBook(); });
    if (auto* report = _layout->MiniReportButton.Get())
        report->OnClick.Add(this, [this] { OpenMiniReport(); });
    // The button shows when no product configuration is present; a configuration can only turn it
    // off.
    if (auto* node = _layout->MiniReportSceneNode.Get())
        node->SetActive(!Config::WrenfoldApp::Product ||
                        Config::WrenfoldApp::Product->MiniReportEnabledInCommonUI());

    _uiBedroom = std::make_unique<CommonUIBedroom>(*this, *_layout);
    _uiBedroom->Initialise();
    RunUpdateStatsMuted();

    // Every subscription below is taken back when the overlay goes, so a restart's new overlay
    // is the only one that answers.
    if (auto* dialogue = Dialogue::DialogueManager::Instance()) {
        // The manager may go before the overlay does, so the removal below checks a weak handle
        // first.
        Engine::Weak<Dialogue::DialogueManager> manager(dialogue);
        dialogue->OnDialogueStart.Add(
            this, [](Dialogue::DialogueSequence&) { SetVisible(DisplayMode::Hidden, true, false, false); });
        dialogue->OnDialogueFinished.Add(this, [](Dialogue::DialogueSequence&) {
            // A dialogue can end inside a running activity, and the overlay must then stay out of
            // the game's way. Otherwise it returns after a short delay.
            if (Activities::ActivityManager::IsInitialised() &&
                Activities::ActivityManager::Instance().Current)
                SetVisible(DisplayMode::Hidden, true, false, false);
            else
                SetVisibleDelay(DisplayMode::Main, true, 0.05f);
        });
        _unsubscribe.push_back([this, manager] {
            if (auto* m = manager.Get()) {
                m->OnDialogueStart.RemoveAll(this);
                m->OnDialogueFinished.RemoveAll(this);
            }
        });
    }
    // Input stays denied until the area change completes, the request is refused or Unsubscribe
    // clears the flag.
    OnInteractWithDoor().Add(this, [this] { _denialOfInput = true; });
    _unsubscribe.push_back([this] { OnInteractWithDoor().RemoveAll(this); });
    if (auto* areas = Areas::AreaManager::Instance()) {
        areas->OnTransitionStarted.Add(this, [this] { _denialOfInput = true; });
        areas->OnTransitionCompleted.Add(this, [this](Areas::Area&) { _denialOfInput = false; });
        _unsubscribe.push_back([this] {
            // The manager is looked up again at removal time, since the one subscribed to may be
            // gone by then.
            if (auto* m = Areas::AreaManager::Instance()) {
                m->OnTransitionStarted.RemoveAll(this);
                m->OnTransitionCompleted.RemoveAll(this);
            }
        });
    }
    ClearDenialWhenARequestIsRefused();
    if (Activities::ActivityManager::IsInitialised()) {
        auto& activities = Activities::ActivityManager::Instance();
        activities.ActivityPreStarted.Add(
            this, [](Activities::ActivitySequence&) { SetVisible(DisplayMode::Hidden, true, false, false); });
        // Every run of the world watches for effort; its meter waits inside this overlay.
        activities.ActivityPreStarted.Add(
            this, [](Activities::ActivitySequence& run) { Engine::New<Rewards::EffortTracker>(run); });
        activities.ActivityPreStarted.Add(this, [this](Activities::ActivitySequence& run) {
            // This is the baseline for the crowns: starting at 40 points and finishing at 47 gives
            // a flight from 40 with a gain of 7.
            _progressionAtStart = UnitProgression();
            // The run itself may stand on the stack already; the rewards after it will.
            _screensBeforeActivity = ScreenManager::Count() - (ScreenManager::Owns(run) ? 1 : 0);
        });
        activities.ActivityFinished.Add(this, [this](Activities::ActivitySequence&) {
            if (auto* button = _layout->MiniReportButton.Get())
                _miniReportButtonSprites->UpdateIcon(*button);
            // In the learning journey, or while the application isn't running, the overlay is left
            // as it is.
            if (GameManager::Mode != GameMode::LearningJourney &&
                Tech::Vexel::App::OrvaneApplication::State == Tech::Vexel::App::ApplicationState::Running)
                SetVisible(DisplayMode::Main, true, false, false);
            // What the game taught shows back in the world: the crowns fill by the points won.
            const int32_t initial = _progressionAtStart, gain = UnitProgression() - _progressionAtStart;
            // Both numbers are copied out before the reset. A finish without a start then finds
            // -1, and the check on the initial value is what stops it: at 10 points the gain alone
            // would read 11.
            _progressionAtStart = -1;
            if (initial >= 0 && gain > 0)
                NewCoroutine(&CommonUIGameWorld::ShowCrownGain, this, initial, gain);
        });
    }
    if (auto* button = _layout->MiniReportButton.Get())
        _miniReportButtonSprites->UpdateIcon(*button);
    SetVisible(DisplayMode::Hidden, true, false, false);
}

int32_t CommonUIGameWorld::UnitProgression() {
    if (!GameWorld::Core::Progression::IsInitialised())
        return 0;
    const auto& model = GameWorld::Core::Progression::Instance().AdaptiveLearning();
    if (!model || !model->LearningElements)
        return 0;
    // Each element is clamped by itself before adding, so one far past mastery can't make up for
    // others, and a negative score counts as 0. Practising a mastered element leaves the sum
    // unchanged, which means no gain and no crown flight.
    int32_t points = 0;
    for (const auto& element : model->LearningElements->GetAllUnfiltered())
        if (element)
            points += std::clamp(element->Mastery().Points, 0,
                                 GameWorld::Learning::Core::Elements::Mastery::MasteryCountThreshold);
    return points;
}

Tech::Flow::Routine CommonUIGameWorld::ShowCrownGain(int32_t initial, int32_t gain) {
    // The crown flies over the child in the world, once the rewards that follow a game are gone;
    // they open just after the game has closed.
    co_yield nullptr;
    // Counting the screens at once could find the stack back at its old size before a reward has
    // opened, and the crown would play beneath it.
    co_yield nullptr;
    // Looks again every 100 ms while more screens stand than before the activity. After 60000 ms
    // it goes on regardless, so a screen left open delays the crowns but can't hold them back for
    // good.
    for (int waited = 0; ScreenManager::Count() > _screensBeforeActivity && waited < CrownWaitLimitMs;
         waited += 100)
        co_yield 100;
    co_yield 500;
    co_yield _uiCrowns->RunCrownSequence(initial, gain, nullptr, nullptr);
}

// Runs the stored removals and empties the list, so a second call finds nothing to undo. The input
// hold is dropped too, because the event that would have ended it is no longer heard.
void CommonUIGameWorld::Unsubscribe() {
    for (auto& take : _unsubscribe)
        take();
    _unsubscribe.clear();
    _denialOfInput = false;
}

void CommonUIGameWorld::Destroy() {
    // The removals use this overlay as their key and go first, while it is still whole.
    Unsubscribe();
    CommonUI::Destroy();
}

void CommonUIGameWorld::OpenWorldMap() {
    // Passing whether a map already stands lets the same check refuse a second one, as after a
    // double tap.
    if (SomethingInItsWayOR(ScreenManager::Owns<WorldMap::WorldMapScreen>()))
        return;
    PlayOneShotSound(nullptr, Client::FMOD::SoundKey(UISfx::sfx_WorldMapOpen));
    OpenFromOverlay(Engine::New<WorldMap::WorldMapScreen>(),
                    [] { SetVisible(DisplayMode::Main, true, false, false); });
}

void CommonUIGameWorld::OpenStickerBook() {
    if (SomethingInItsWayOR(ScreenManager::Owns<Parents::StickerBookScreen>()))
        return;
    OpenFromOverlay(Engine::New<Parents::StickerBookScreen>(),
                    [] { SetVisible(DisplayMode::Main, true, false, false); });
}

std::optional<glm::vec3> CommonUIGameWorld::ShowBookForStickers() {
    auto* stickers = UIStickers();
    auto* book = stickers ? stickers->BookSceneNode() : nullptr;
    if (!book)
        return std::nullopt;
    const DisplayMode mode = CurrentDisplayMode();
    // Both of these modes already serve, so nothing is recorded for them. From Hidden, say, the
    // mode is saved and TakeStickersIn later goes back to it. A second call in between finds
    // MainWithoutBottom and leaves the saved mode alone.
    if (mode != DisplayMode::Main && mode != DisplayMode::MainWithoutBottom) {
        _modeBeforeStickers = mode;
        SetVisible(DisplayMode::MainWithoutBottom, false, true, true);
    }
    // Changing the mode doesn't guarantee a visible crest, as a parent node may be off; the caller
    // then gets no place to aim at.
    if (!book->ActiveInHierarchy())
        return std::nullopt;
    return book->GetTransform().Position();
}

Engine::SceneObject* CommonUIGameWorld::ShowCoinsForReward() {
    // The buttons at the bottom would do nothing while the reward shows, and the panel may
    // need their room.
    if (CurrentDisplayMode() == DisplayMode::Main) {
        // Recorded only when this call changes the display, so EndCoinsForReward knows whether
        // there is anything to put back.
        _modeBeforeCoins = DisplayMode::Main;
        SetVisible(DisplayMode::MainWithoutBottom, false, true, true);
    }
    auto* counter = CoinDisplayPosiiton();
    return counter && counter->ActiveInHierarchy() ? counter : nullptr;
}

void CommonUIGameWorld::EndCoinsForReward() {
    UpdateCoins();
    // Main comes back only if the display is still the one set for the reward. If a dialogue has
    // hidden the overlay meanwhile, it stays hidden, and the record is dropped either way.
    if (_modeBeforeCoins && CurrentDisplayMode() == DisplayMode::MainWithoutBottom)
        SetVisible(*_modeBeforeCoins, false, true, true);
    _modeBeforeCoins.reset();
}

Tech::Flow::Routine CommonUIGameWorld::TakeStickersIn() {
    if (auto* stickers = UIStickers()) {
        stickers->OpenBook();
        co_yield BookOpenSeconds;
        // CloseBook gives null when it can't play, and the routine then goes straight on to
        // restore the display.
        if (auto closing = stickers->CloseBook())
            co_yield closing;
    }
    if (_modeBeforeStickers) {
        // The mode is copied and cleared before it is applied, so the next batch of stickers
        // records its own.
        const DisplayMode before = *_modeBeforeStickers;
        _modeBeforeStickers.reset();
        SetVisible(before, false, true, true);
    }
}

void CommonUIGameWorld::OpenMiniReport() {
    if (SomethingInItsWayOR(ScreenManager::Owns<Parents::MiniReportScreen>()))
        return;
    auto report = Parents::MiniReportScreen::Create(false);
    // The closing action holds the report weakly and so doesn't keep it alive. If the report is
    // already gone, its result can't be read and the overlay simply returns to Main.
    Engine::Weak<Parents::MiniReportScreen> weak(report.Get());
    OpenFromOverlay(report, [weak] {
        auto* closed = weak.Get();
        if (closed && closed->Result() == Parents::MiniReportScreen::ResultKind::ToParentDashboard) {
            // The grown-up answered: the parents' area opens, and play comes back after it.
            auto dashboard = Parents::ParentDashboardScreen::Open();
            // Main is held back until the dashboard is deleted; showing it now would put the
            // overlay up while the dashboard is open.
            dashboard->Deleted.Add(
                [](Tech::Flow::Transient&) { SetVisible(DisplayMode::Main, true, false, false); });
        } else
            SetVisible(DisplayMode::Main, true, false, false);
    });
}

} // namespace Client::Screens::Common
