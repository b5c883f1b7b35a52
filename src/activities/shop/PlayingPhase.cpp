/*
 * Wires the shop's parts together for the timed phase and runs it. The constructor builds the
 * displays, the challenge presenter, the alerts and the queue, and routes the customers' events to
 * them. RunInternal then shows the displays, starts the clock and the customers, and waits for the
 * timer to be deleted. In between, a correct answer passes from PresentChallenge to TrackNewTask,
 * whose finished tasks lead to the customer's gratitude. The director, the scores and the item
 * tracker are held weakly, so their use is skipped once they are gone.
 */
#include "activities/shop/PlayingPhase.h"

#include "activities/shop/ChallengePresenter.h"
#include "activities/shop/Customer.h"
#include "activities/shop/HazardGenerator.h"
#include "activities/shop/ItemTracker.h"
#include "activities/shop/LevelGenerator.h"
#include "activities/shop/NPCDirector.h"
#include "activities/shop/OrvaneMartActivity.h"
#include "activities/shop/OrvaneMartActivitySettings.h"
#include "activities/shop/PlayTimer.h"
#include "activities/shop/SessionScores.h"
#include "activities/shop/ShopAlerts.h"
#include "activities/shop/ShopHud.h"
#include "activities/shop/TaskTracker.h"

#include "world/player/Player.h"

#include "framework/flow/Timer.h"

#include "engine/render/Texture.h"

namespace Client::Activities::OrvaneMart {

using Settings = OrvaneMartActivitySettings;
using Tech::Flow::Routine;

PlayingPhase::PlayingPhase(OrvaneMartActivity& activity, SessionScores& scores, NPCs::NPCDirector& director,
                           ItemTracker& items)
    : BasePhase(activity), _playTimer(&activity.Timer()), _npcDirector(&director), _itemTracker(&items),
      _scores(&scores) {
    _timerUI = Engine::New<TimerUI>(activity, *_playTimer);
    _scoresUI = Engine::New<SessionScoreUI>(activity, scores);
    Engine::Weak<OrvaneMartActivity> weakActivity(&activity);
    // The presenter gets two lookups instead of the activity itself. Both return null when the
    // activity is gone or the thing asked for can't be resolved, so the presenter must cope with
    // missing assets.
    _challengePresenter = Engine::New<ChallengePresenter>(
        activity, activity.Words(),
        [weakActivity](const ItemWordRef& word) -> Engine::Ref<GameWorld::Learning::Assets::WordAssets> {
            auto* shop = weakActivity.Get();
            auto index = shop ? shop->WordIndex(word) : std::nullopt;
            // An index is only present when the shop was found, so the shop needs no second check
            // here.
            return index ? shop->WordAssetsOf(*index) : nullptr;
        },
        [weakActivity](const ChallengeRef& challenge)
            -> Engine::Ref<GameWorld::Learning::Assets::SimpleStructureAssets> {
            auto* shop = weakActivity.Get();
            if (!shop || !challenge || !challenge->Challenge || !shop->AssetLoader)
                return nullptr;
            return shop->AssetLoader->Sentence(challenge->Challenge->ID);
        });
    activity.SetDependant(*_challengePresenter);
    _alertCreator = Engine::New<AlertCreator>(activity);
    _queueEnforcer = Engine::New<NPCs::QueueEnforcer>(activity);

    // Used by the alert factories below, which are stored in hazards and in the director's hub.
    // Held weakly, so a factory called after the phase is gone returns null instead of reaching
    // into it.
    Engine::Weak<PlayingPhase> self(this);

    // Every new store's hazards show their marker when set off.
    activity.Generator().OnHazardsGenerated.Add(
        this, [self](const std::vector<Engine::Ref<HazardPhysical>>& hazards) {
            for (const auto& hazard : hazards) {
                hazard->CreateHazardAlert = [self](HazardPhysical& placed) -> Tech::Vexel::Physical* {
                    auto* phase = self.Get();
                    return phase ? phase->_alertCreator->CreateAlertForPhysical<HazardIndicator>(placed)
                                 : nullptr;
                };
            }
        });

    // From here on the customers talk to the phase only through this hub: the Add calls react to
    // what happened, the Create functions hand back a new alert. Callers of the latter must expect
    // null.
    auto& hub = *director.CoreCustomerEvents;
    hub.OnPresentChallenge.Add(this, [this](size_t challenge, NPCs::Customer& customer,
                                            NPCs::CommonCustomerEvents::Answered picked,
                                            NPCs::CommonCustomerEvents::Answered processed) {
        PresentChallenge(challenge, customer, std::move(picked), std::move(processed));
    });
    hub.OnJoinTheQueue.Add(this, [this](NPCs::Customer& customer) { _queueEnforcer->JoinQueue(customer); });
    hub.OnShowingGratitude.Add(this, [this](float happiness) {
        if (auto* scores = _scores.Get())
            scores->ChallengeComplete(happiness);
    });
    hub.OnCalculatePayment.Add(this, [this](float happiness, int32_t items) {
        if (auto* scores = _scores.Get())
            scores->PaymentComplete(happiness, items);
    });
    hub.OnFinishedPurchase.Add(this, [this] { _queueEnforcer->AdvanceQueue(); });
    hub.OnHarassShopkeeper.Add(
        this, [this](NPCs::Customer& customer) { _queueEnforcer->ShoveToFrontOfQueue(customer); });
    hub.CreateHappyAlert = [self](NPCs::Customer& customer) -> BaseAlert* {
        auto* phase = self.Get();
        return phase ? phase->_alertCreator->CreateAlertForNPC<HappinessAlert>(customer) : nullptr;
    };
    hub.CreateSadAlert = [self](NPCs::Customer& customer) -> BaseAlert* {
        auto* phase = self.Get();
        return phase ? phase->_alertCreator->CreateAlertForNPC<SadnessAlert>(customer) : nullptr;
    };
    hub.CreateCollectRewardAlert = [self](NPCs::Customer& customer) -> CollectRewardAlert* {
        auto* phase = self.Get();
        return phase ? phase->_alertCreator->CreateAlertForNPC<CollectRewardAlert>(customer) : nullptr;
    };
    hub.CreateAskForHelpAlert = [self](NPCs::Customer& customer) -> AskForHelpAlert* {
        auto* phase = self.Get();
        auto* bubble = phase ? phase->_alertCreator->CreateAlertForNPC<AskForHelpAlert>(customer) : nullptr;
        // This bubble needs the customer as its interaction target as well as the place it is
        // shown at; the other alerts here don't get one.
        if (bubble)
            bubble->SetInteractionTarget(customer);
        return bubble;
    };
}

void PlayingPhase::PullSettings(const OrvaneMartSettings& settings) { _alertCreator->PullSettings(settings); }

Routine PlayingPhase::RunInternal() {
    auto* activity = TypedActivity.Get();
    if (!activity)
        co_return;
    // Checked once per display: one that hasn't loaded by now stays off the screen for this run,
    // and the phase goes on without it.
    if (_scoresUI->IsLoaded()) {
        _scoresUI->Instantiate();
        _scoresUI->SetCanvasAsParent();
    }
    if (_timerUI->IsLoaded()) {
        _timerUI->Instantiate();
        _timerUI->SetCanvasAsParent();
    }
    Engine::Weak<PlayingPhase> self(this);
    // Passed as a function rather than a list, so the boxes can be worked out when they are asked
    // for and a clock deleted meanwhile is left out.
    _alertCreator->KeepOffPanels([self] {
        auto* phase = self.Get();
        return phase ? phase->PanelsOverCanvas() : std::vector<CanvasBox>{};
    });
    const float minutes =
        OrvaneMartActivity::PlayTimeOverride().value_or(Settings::PlayPhaseDefaultTimeInMinutes);
    // Must come before CountdownTimerTrans is read below, because the underlying timer doesn't
    // exist until the start.
    _playTimer->StartTimer(minutes);
    if (auto* director = _npcDirector.Get())
        director->StartAddingCustomers();
    auto* countdown = _playTimer->CountdownTimerTrans();
    // Tied to the timer's deletion, so the customers are told to go as soon as the time is over,
    // before the closing wait at the end of this routine.
    if (countdown)
        countdown->Deleted.Add(this, [this](Tech::Flow::Transient&) {
            if (auto* director = _npcDirector.Get())
                director->RemoveAllCustomers();
        });
    if (auto* items = _itemTracker.Get())
        items->InitialiseCollectionEvents();
    // Comes after the score display was set up above, since the positions of its icons are read
    // here.
    if (auto* director = _npcDirector.Get())
        director->GetSessionScoreUI(_scoresUI->MoneyIconPosition(), _scoresUI->HappyIconPosition());
    // The timer is deleted by PlayTimer when its time has elapsed, and the accessor returns null
    // from then on, which ends this loop. If the start was refused, it is null from the beginning
    // and the loop is passed at once.
    while (_playTimer->CountdownTimerTrans())
        co_yield nullptr;
    co_yield Settings::PlayPhaseEndOfPhaseWaitInMilliseconds;
}

// A display that is missing or already deleted adds no boxes, so the list may be empty. The
// clock's panels come first, then the scores'.
std::vector<CanvasBox> PlayingPhase::PanelsOverCanvas() const {
    std::vector<CanvasBox> panels;
    if (auto* clock = _timerUI.Get(); clock && !clock->IsDeleted())
        panels = clock->Panels();
    if (auto* board = _scoresUI.Get(); board && !board->IsDeleted())
        for (const auto& panel : board->Panels())
            panels.push_back(panel);
    return panels;
}

// Each part is checked for deletion first, so a clock or presenter that has already gone is left
// alone. The base class cleans up last.
void PlayingPhase::CleanUp() {
    if (_timerUI && !_timerUI->IsDeleted())
        _timerUI->Delete();
    if (_challengePresenter && !_challengePresenter->IsDeleted())
        _challengePresenter->EndCurrentDialogue();
    BasePhase::CleanUp();
}

void PlayingPhase::PresentChallenge(size_t challenge, NPCs::Customer& customer,
                                    std::function<void(bool)> onPicked,
                                    std::function<void(bool)> onProcessed) {
    auto* activity = TypedActivity.Get();
    const auto* data = activity ? activity->ActivityData.Get() : nullptr;
    // With no activity data or an index past the end, neither callback is ever called, so a caller
    // can't count on an answer coming back.
    if (!data || challenge >= data->Challenges.size())
        return;
    Engine::Weak<PlayingPhase> self(this);
    Engine::Weak<NPCs::Customer> weakCustomer(&customer);
    _challengePresenter->PresentChallenge(
        data->Challenges[challenge], customer, std::move(onPicked),
        [self, weakCustomer, challenge, processed = std::move(onProcessed)](bool correct) {
            auto* phase = self.Get();
            auto customer = weakCustomer.Lock();
            // Only a right answer from a customer still around creates tasks and takes the
            // customer out of the queue. This happens before the customer's own callback, which
            // therefore finds the tasks already being tracked.
            if (phase && customer && !customer->IsDeleted() && correct) {
                phase->TrackNewTask(challenge, *customer);
                phase->_queueEnforcer->RemoveIfInQueue(*customer);
            }
            // Called for right and wrong answers alike, and even when the phase is gone. The
            // shop's own record of the answer comes last.
            if (processed)
                processed(correct);
            if (phase)
                if (auto* shop = phase->TypedActivity.Get())
                    shop->RegisterAnswer(correct);
        });
}

void PlayingPhase::TrackNewTask(size_t challenge, NPCs::Customer& customer) {
    auto* activity = TypedActivity.Get();
    auto* items = _itemTracker.Get();
    // Checked against the word lists, not the challenges: the same index is used for both, so the
    // two must stay in the same order.
    if (!activity || !items || challenge >= activity->ChallengeWords().size())
        return;
    auto tasks = Engine::New<TaskTracker>();
    Engine::Weak<PlayingPhase> self(this);
    Engine::Weak<NPCs::Customer> bubbleCustomer(&customer);
    // Set before SetTasks, so the tracker can already make its alert when the first task exists.
    tasks->SpawnTaskAlert = [self, bubbleCustomer]() -> TaskAlert* {
        auto* phase = self.Get();
        auto target = bubbleCustomer.Lock();
        return phase && target ? phase->_alertCreator->CreateAlertForNPC<TaskAlert>(*target) : nullptr;
    };
    Engine::Weak<OrvaneMartActivity> weakActivity(activity);
    tasks->SetTasks(activity->ChallengeWords()[challenge],
                    [weakActivity](size_t word) -> Engine::Ref<Engine::Texture> {
                        auto* shop = weakActivity.Get();
                        auto assets = shop ? shop->WordAssetsOf(word) : nullptr;
                        return assets ? assets->Texture : nullptr;
                    });
    Engine::Weak<NPCs::Customer> weakCustomer(&customer);
    Engine::Weak<ItemTracker> weakItems(items);
    tasks->OnAllTasksComplete.Add(this, [weakCustomer, weakItems] {
        // The customer may have left while its items were being fetched; then there is nobody to
        // thank the player and nothing is done.
        auto customer = weakCustomer.Lock();
        if (!customer || customer->IsDeleted())
            return;
        if (customer->OnBeginShowGratitude)
            customer->OnBeginShowGratitude();
        // Collection for this customer ends only after the gratitude has begun.
        if (auto* tracker = weakItems.Get())
            tracker->DisableItemCollection(*customer);
    });
    // The phase keeps a strong reference to each tracker; entries are not taken out when their
    // tasks are complete.
    _tasks.push_back(tasks);
    items->EnableItemCollection(tasks, customer);
}

} // namespace Client::Activities::OrvaneMart
