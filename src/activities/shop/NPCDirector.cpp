/*
 * Sends customers into the store on a timer and lines them up to pay. The director builds the
 * customers around one shared set of events, through which they ask for challenges, hazards and
 * baskets and report that they have left. SettingsLoaded gives the timer its interval,
 * SetupForGame puts the customers at the door and StartAddingCustomers lets the arrivals begin.
 * The queue works apart from the director: joining an empty line, advancing, pushing in or
 * dropping out restarts one routine, which walks everyone to their slots and then starts the front
 * customer's purchase.
 */
#include "activities/shop/NPCDirector.h"
#include "activities/ActivityHost.h"

#include "activities/shop/HazardGenerator.h"
#include "activities/shop/OrvaneMartActivitySettings.h"
#include "activities/shop/OrvaneMartLevel.h"
#include "activities/shop/OrvaneMartSettings.h"
#include "activities/shop/ShopItems.h"

#include "app/animation/Animation.h"

#include "world/actors/ActorController.h"
#include "world/actors/Journey.h"
#include "world/player/Player.h"
#include "world/stories/Actors.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Timer.h"
#include "framework/general/Rand.h"
#include "framework/scene/Scope.h"

#include "engine/core/Errors.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Client::Activities::OrvaneMart::NPCs {

using Settings = OrvaneMartActivitySettings;
using Tech::General::Rand;

NPCDirector::NPCDirector(Tech::Vexel::Scope& scope, std::vector<std::vector<size_t>> challengeWords)
    : CoreCustomerEvents(Engine::New<CommonCustomerEvents>()), _scope(&scope),
      _customerCapacity(Settings::MaxNPCsInStore), _pool(challengeWords) {
    // The timer is made suspended, so no customer arrives before StartAddingCustomers; its 20
    // seconds hold only until ResetTimer puts in the interval from the settings.
    auto timer = scope.NewTimer(20000, true);
    timer->Suspend();
    timer->Elapsed.Add(this, [this] { TryAddCustomerToStore(); });
    _nextCustomerTimer = Engine::Weak<Tech::Flow::Timer>(timer.Get());
    // There is at most one customer per challenge and per name: 12 challenges with 8 names give 8
    // customers. The cap also keeps the loop below from drawing a name out of an empty list.
    const size_t count = std::min(challengeWords.size(), Stories::Actors::NamedStudentNames.size());
    std::vector<Stories::ActorNames> names(Stories::Actors::NamedStudentNames.begin(),
                                           Stories::Actors::NamedStudentNames.end());
    // Each name is taken out of the local copy as it is drawn, so no entry is handed out twice.
    for (size_t i = 0; i < count; ++i)
        _customers.push_back(Engine::New<Customer>(scope, Rand::PopRandom(names), CoreCustomerEvents));
}

void NPCDirector::SetupCustomerEvents(std::function<HazardPhysical*()> hazards,
                                      std::function<void(Customer*)> dialogueCamera, BasketManager& baskets) {
    auto& hub = *CoreCustomerEvents;
    // The customers share ownership of the event hub, so it can outlive the director. These
    // callbacks therefore hold the director weakly and fall back to a neutral answer once it is
    // gone.
    Engine::Weak<NPCDirector> self(this);
    // Until the settings have loaded the rate is zero, so it adds nothing to a customer's
    // attention.
    hub.GetAttentionIncreasePerSecond = [self] {
        auto* director = self.Get();
        return director && director->_settings
                   ? director->_settings->CurrentCustomerAttentionIncreasePerSecond()
                   : 0.0f;
    };
    hub.AskForChallenge = [self](Customer& customer) -> std::optional<size_t> {
        auto* director = self.Get();
        if (!director)
            return std::nullopt;
        return director->_pool.GetFittingChallenge(customer.Position());
    };
    hub.OnChallengeFinished.Add(this, [this](size_t challenge) { _pool.ChallengeFinished(challenge); });
    hub.OnLeftStore.Add(this, [this] { CheckForEmptyStore(); });
    hub.CheckCanPresentChallenge = [self] {
        auto* director = self.Get();
        return director && director->PlayerCanHaveAdditionalFollower();
    };
    hub.GetRandomInactiveHazard = std::move(hazards);
    // An empty std::function throws when called, so without a camera callback no handler is added.
    if (dialogueCamera)
        hub.SwitchToDialogueCamera.Add(
            this, [camera = std::move(dialogueCamera)](Customer* customer) { camera(customer); });
    // The basket stand is held weakly for the same reason: once it is gone there is no location,
    // no basket is ready and none can be taken.
    Engine::Weak<BasketManager> stand(&baskets);
    hub.BasketLocation = [stand]() -> std::optional<std::pair<glm::vec3, glm::quat>> {
        auto* manager = stand.Get();
        return manager ? manager->BasketLocation() : std::nullopt;
    };
    hub.AwaitBasket = [stand] {
        auto* manager = stand.Get();
        return manager && manager->BasketReady();
    };
    hub.TakeBasket = [stand]() -> Basket* {
        auto* manager = stand.Get();
        return manager ? manager->TakeBasket() : nullptr;
    };
}

void NPCDirector::SettingsLoaded(Engine::Ref<OrvaneMartSettings> settings) {
    _settings = std::move(settings);
    ResetTimer();
}

void NPCDirector::SetupForGame(const Engine::Ref<Engine::AnimatorController>& controller,
                               const std::vector<WordRoot>& roots,
                               const std::vector<ShelfSpawning>& shelves) {
    _pool.SetRoots(roots, shelves);
    for (auto& customer : _customers) {
        // Customers that have not loaded are passed over here. PickRandomCustomer and
        // AddCustomerToStore test for a scene node themselves, so they never choose one without a
        // body.
        if (!customer->IsLoaded())
            continue;
        const glm::vec3 door = OrvaneMartLevel::Of(customer->GetScope()).CustomerWaitToEnterPoint();
        customer->Instantiate(door);
        if (auto* actor = customer->GetActorController()) {
            actor->Warp(door, glm::quat(1, 0, 0, 0));
            actor->SetSpeedMultiplier(1.0f);
            // Without a controller the customer keeps the animations it already has.
            if (controller)
                actor->PushAnimatorControllerImmediately(controller);
        }
        customer->ShowAtDoor(false);
    }
}

// Returns null while no customer has a scene node.
Customer* NPCDirector::PickRandomCustomer() const {
    std::vector<Customer*> placed;
    for (const auto& customer : _customers)
        if (customer->HasSceneNode())
            placed.push_back(customer.Get());
    return placed.empty() ? nullptr : Rand::RandomItem(placed);
}

void NPCDirector::StartAddingCustomers() {
    // Until this is set, CheckForEmptyStore ignores an empty store.
    _spawning = true;
    if (auto* timer = _nextCustomerTimer.Get(); timer && !timer->IsDeleted())
        timer->Resume();
    ResetTimer();
}

void NPCDirector::GetSessionScoreUI(glm::vec3 moneyIcon, glm::vec3 happyIcon) {
    for (auto& customer : _customers)
        customer->GetSessionScoreUI(moneyIcon, happyIcon);
}

void NPCDirector::RemoveAllCustomers() {
    if (auto* timer = _nextCustomerTimer.Get(); timer && !timer->IsDeleted())
        timer->Delete();
    for (auto& customer : _customers)
        if (customer->CanBeKickedOut())
            customer->ForceToLeaveStore();
}

void NPCDirector::CleanupNPCs() {
    for (auto& customer : _customers)
        customer->CleanUp();
}

int32_t NPCDirector::CustomersInStore() const {
    return static_cast<int32_t>(
        std::count_if(_customers.begin(), _customers.end(), [](const auto& c) { return c->IsInStore(); }));
}

bool NPCDirector::PlayerCanHaveAdditionalFollower() const {
    // A negative capacity means no limit on followers. Otherwise the number that caps the
    // customers in the store also caps the player's followers, and without a player the answer is
    // no.
    if (_customerCapacity < 0)
        return true;
    auto* player = Client::Activities::ActivityHost::Get().Child();
    return player && static_cast<int32_t>(player->FollowerCount()) < _customerCapacity;
}

void NPCDirector::ResetTimer() {
    auto* timer = _nextCustomerTimer.Get();
    // Callers need not check the order of setup: before the settings arrive, or once the timer is
    // deleted, this does nothing.
    if (!timer || timer->IsDeleted() || !_settings)
        return;
    // The cast comes before the multiplication, so only whole seconds count: 7.8 would become 7000
    // milliseconds.
    const auto seconds = static_cast<int64_t>(_settings->CurrentSecondsBetweenCustomerSpawns());
    timer->ResetDuration(seconds * 1000);
    timer->Reset();
}

void NPCDirector::TryAddCustomerToStore() {
    if (CustomersInStore() < _customerCapacity)
        AddCustomerToStore();
}

// Does not test the capacity itself; both callers check the number of customers in the store
// first.
void NPCDirector::AddCustomerToStore() {
    std::vector<Customer*> outside;
    for (auto& customer : _customers)
        if (customer->HasSceneNode() && customer->CanEnterStore())
            outside.push_back(customer.Get());
    if (!outside.empty())
        Rand::RandomItem(outside)->EnterStore();
    // The interval starts again even if nobody could enter. After an arrival caused by an empty
    // store, the next timed one is thus a full interval away.
    ResetTimer();
}

void NPCDirector::CheckForEmptyStore() {
    // The customer who leaves must already count as outside when OnLeftStore is raised; otherwise
    // the count is still 1 and no replacement is sent.
    if (_spawning && CustomersInStore() == 0)
        AddCustomerToStore();
}

QueueEnforcer::QueueEnforcer(Tech::Vexel::Scope& scope)
    : _scope(&scope),
      _line([](const Engine::Ref<Customer>& customer) { return customer->WantingToLeaveStore(); }) {
    scope.SetDependant(*this);
}

glm::vec3 QueueEnforcer::SlotPosition(size_t slot) const {
    auto* scope = _scope.Get();
    if (!scope)
        throw Engine::InvalidOperationError("The shop's queue outlived its store");
    const auto& level = OrvaneMartLevel::Of(*scope);
    // Slot 0 is the purchase point itself, and slot 3 lies three spacings behind it.
    return level.CustomerPurchasePoint() + level.CustomerPurchaseDirection() * glm::vec3(0, 0, -1) *
                                               Settings::SpaceBetweenCustomersInQueue *
                                               static_cast<float>(slot);
}

std::vector<Customer*> QueueEnforcer::Queue() const {
    std::vector<Customer*> line;
    for (const auto& customer : _line.Customers())
        line.push_back(customer.Get());
    return line;
}

void QueueEnforcer::UpdateCustomerPosition(Customer& customer, size_t slot) {
    auto* controller = customer.GetActorController();
    if (!controller || !customer.HasSceneNode())
        return;
    const glm::vec3 destination = SlotPosition(slot);
    const glm::vec3 d = customer.Position() - destination;
    Physicals::Journey::Options options;
    options.AllowPartialPath = true;
    options.Speed = Physicals::JourneySpeed::Walk;
    // The squared distance is compared, so the limit is 5 units: an offset of (3, 0, 4) gives 25
    // and the customer walks, while (4, 0, 4) gives 32 and the customer sprints.
    if (glm::dot(d, d) > 25.0f) {
        controller->SetSpeedMultiplier(Settings::NpcRunToShopkeeperSpeedMultiplier);
        options.Speed = Physicals::JourneySpeed::Sprint;
    }
    // A customer held still (a trip) walks once it is let go, from rest.
    controller->DenialOfMoving = false;
    controller->PlayAnimation(Client::ActorAnimations::Default());
    auto journey = controller->WalkToWorldPoint(destination, options);
    // The walk can outlast the customer, so the arrival step holds it weakly and checks its body
    // again before using it.
    Engine::Weak<Customer> weak(&customer);
    auto arrived = [weak] {
        auto c = weak.Lock();
        if (!c || !c->GetActorController() || !c->HasSceneNode())
            return;
        c->GetActorController()->SetSpeedMultiplier(1.0f);
        c->LookAt(OrvaneMartLevel::Of(c->GetScope()).CustomerPurchaseDirection(), true, nullptr);
    };
    // The arrival step hangs on the journey's deletion, not on a test of the position. With no
    // live journey it runs at once, so the speed is still set back and the customer still turns to
    // the register.
    if (journey && !journey->IsDeleted())
        journey->Deleted.Add(&customer, [arrived](Tech::Flow::Transient&) { arrived(); });
    else
        arrived();
}

void QueueEnforcer::RunAdvanceQueueRoutine() {
    // The earlier routine is stopped first, so two of them never wait for a front customer at the
    // same time.
    if (_advanceQueueRoutine && !_advanceQueueRoutine->IsDeleted())
        _advanceQueueRoutine->Delete();
    if (IsDeleted())
        return;
    _advanceQueueRoutine = NewCoroutine(&QueueEnforcer::AdvanceRoutine, this);
}

Tech::Flow::Routine QueueEnforcer::AdvanceRoutine() {
    // This is a copy: the line may change while the routine waits, and the copied references keep
    // these customers alive until it ends.
    const auto line = _line.Customers();
    for (size_t i = 0; i < line.size(); ++i)
        UpdateCustomerPosition(*line[i], i);
    if (line.empty())
        co_return;
    auto front = line.front();
    // The front customer has only just been told to walk. Yielding once before the first test
    // gives the walk a chance to begin; otherwise standing still could be taken for having
    // arrived.
    co_yield nullptr;
    while (front->GetActorController() && front->GetActorController()->IsMoving())
        co_yield nullptr;
    // The wait also ends when the controller disappears, so the customer's state is checked again
    // before anything is served.
    if (!front->CurrentGroup() || front->IsDeleted())
        co_return;
    // The purchase starts only if the customer served is the one waited for, since the front may
    // have changed meanwhile.
    if (auto served = _line.ServeFront(); served && *served == front && front->OnBeginPurchase)
        front->OnBeginPurchase();
}

void QueueEnforcer::JoinQueue(Customer& customer) {
    Engine::Ref<Customer> ref(&customer);
    const size_t slot = _line.JoinQueue(ref);
    UpdateCustomerPosition(customer, slot);
    // Only a customer who is alone in the line needs the routine. One who joins behind others just
    // walks to a slot, and the wait for the front customer goes on undisturbed.
    if (_line.Customers().size() == 1)
        RunAdvanceQueueRoutine();
}

void QueueEnforcer::AdvanceQueue() {
    if (_line.AdvanceQueue())
        RunAdvanceQueueRoutine();
}

void QueueEnforcer::ShoveToFrontOfQueue(Customer& customer) {
    _line.ShoveToFrontOfQueue(Engine::Ref<Customer>(&customer));
    // Pushing in can shift every place, so the routine restarts without a condition and any wait
    // for the former front customer is dropped.
    RunAdvanceQueueRoutine();
}

void QueueEnforcer::RemoveIfInQueue(Customer& customer) {
    // Only a real removal restarts the routine, so this can be called for a customer who never
    // queued.
    if (_line.RemoveIfInQueue(Engine::Ref<Customer>(&customer)))
        RunAdvanceQueueRoutine();
}

} // namespace Client::Activities::OrvaneMart::NPCs
