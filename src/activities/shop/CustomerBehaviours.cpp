/*
 * Runs what a shop customer does from moment to moment: walking in, taking a basket, browsing and
 * waving for help, going through a challenge with the child, queueing, paying, making trouble when
 * angry, and walking out. A group has one current coroutine, and a routine, a timer or an outside
 * call hands SwitchBehaviour the next one. The shopping, assisted and angry groups also keep a
 * state that their routines set and their yes-or-no queries read. Results go out through the
 * customer's event hub, whose members may be empty. Groups hold their customer weakly and look it
 * up again before use.
 */
#include "activities/ActivityHost.h"
#include "activities/shop/Customer.h"
#include "activities/shop/HazardGenerator.h"
#include "activities/shop/OrvaneMartActivitySettings.h"
#include "activities/shop/OrvaneMartLevel.h"
#include "activities/shop/ShopAlerts.h"
#include "activities/shop/ShopItems.h"

#include "animations/World/Physicals/Actors/Player/StudentOrvaneMartController.h"

#include "world/actors/ActorController.h"
#include "world/actors/Journey.h"
#include "world/player/Player.h"

#include "framework/engine/Extensions.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Timer.h"
#include "framework/general/Rand.h"

#include "engine/animation/Animator.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Client::Activities::OrvaneMart::NPCs {

using Anim = Client::Animations::World::Physicals::Actors::Player::StudentOrvaneMartController::
    StudentOrvaneMartControllerAnimations;
using Settings = OrvaneMartActivitySettings;
using Physicals::Journey;
using Physicals::JourneySpeed;
using Tech::Flow::Routine;

namespace {

// A child without a scene node counts as no child, so callers can read its position without a
// further check.
Physicals::Player* ThePlayer() {
    auto* player = Client::Activities::ActivityHost::Get().Child();
    return player && player->HasSceneNode() ? player : nullptr;
}

/// Turns the customer to the child; the turn, to wait on, or none.
Engine::Ref<Tech::Flow::Transient> TurnToPlayer(Customer& customer) {
    auto* player = ThePlayer();
    if (!player || !customer.HasSceneNode())
        return nullptr;
    return static_cast<Physicals::Actor&>(customer).LookAt(player->Position(), true);
}

} // namespace

// Only a weak hold on the customer: the group must not keep its owner alive, and a routine that
// finds it gone simply returns.
CustomerBehaviourGroup::CustomerBehaviourGroup(Customer& customer)
    : Transient("transient"), _customer(&customer) {}

// As a dependant, the group ends together with its customer. Overrides call this first and then
// add their own clean-up to Deleted.
void CustomerBehaviourGroup::OnConstructed() {
    Transient::OnConstructed();
    if (auto* customer = _customer.Get())
        customer->SetDependant(*this);
}

// Ending the old routine first winds up what hangs on it, such as the decay timer or the camera's
// return. The new routine takes its first step inside NewCoroutine, before the assignment, so
// during that step _currentBehaviour is still the old one; routines that tie something to it yield
// a frame beforehand. A routine calling this ends itself, so the call belongs at its end. A
// deleted group ignores the call, which keeps late callbacks from reviving it.
void CustomerBehaviourGroup::SwitchBehaviour(std::function<Routine()> behaviour) {
    if (IsDeleted())
        return;
    if (_currentBehaviour && !_currentBehaviour->IsDeleted())
        _currentBehaviour->Delete();
    _currentBehaviour = NewCoroutine(std::move(behaviour));
}

// LeaveTheStore is virtual, so the shopping, assisted and angry groups go through their own way
// out, with its state change or clean-up, before the shared walk to the exit.
void CustomerBehaviourGroup::ForceToLeave() {
    SwitchBehaviour([this] { return LeaveTheStore(); });
}

// The caller may add an Elapsed handler to the returned timer, as AskForHelp does for its sad
// faces, or ignore it, as FulfilChallenge does. Call it only after the routine's first yield, or
// the timer is tied to the previous routine.
Engine::Ref<Tech::Flow::Timer> CustomerBehaviourGroup::StartHappinessDecay(Customer& customer) {
    // A sadness period long, every frame taking its share off, while the running routine lasts.
    auto decay = customer.NewTimerf(Settings::NpcSecondsBetweenSadnessAlert, true);
    if (_currentBehaviour)
        _currentBehaviour->SetDependant(*decay);
    Engine::Weak<Customer> weak(&customer);
    decay->Tick.Add(this, [weak] {
        if (auto c = weak.Lock()) {
            // Scaling by frame time keeps the drain even at any frame rate: at 0.02 per second, a
            // frame of 0.05 seconds takes off 0.001.
            c->SetHappiness(c->Happiness() -
                            Settings::NpcHappinessDecayPerSecond * Tech::Flow::Transient::DeltaTimeSeconds());
            c->AddBonusHappiness(0);
        }
    });
    return decay;
}

// Reports no outcome: callers go on whether the customer arrived, stopped on a partial path or
// could not set off. Without a controller it returns at once.
Routine CustomerBehaviourGroup::WalkTo(glm::vec3 point) {
    auto* customer = _customer.Get();
    auto* controller = customer ? customer->GetActorController() : nullptr;
    if (!controller)
        co_return;
    // A walk sets off from rest.
    controller->PlayAnimation(Anim::Default());
    Journey::Options options;
    options.AllowPartialPath = true;
    options.Speed = JourneySpeed::Walk;
    // The child standing on the spot would keep the customer milling round it for good: near
    // the spot is there then.
    Engine::Weak<Customer> walker(customer);
    // Both must be within 1 of the point on the ground. With the child 0.5 away, a customer 0.8
    // away has arrived, while one 1.5 away walks on. With no child present this stays false and
    // the walk ends in its ordinary way.
    options.CloseEnough = [walker, point] {
        constexpr float Reach = 1.0f;
        auto* child = Client::Activities::ActivityHost::Get().Child();
        auto* walking = walker.Get();
        if (!child || !child->HasSceneNode() || !walking || !walking->HasSceneNode())
            return false;
        return Tech::Vexel::Extensions::Distance2D(child->Position(), point) < Reach &&
               Tech::Vexel::Extensions::Distance2D(walking->Position(), point) < Reach;
    };
    auto journey = controller->WalkToWorldPoint(point, options);
    // With no journey to wait for, one frame still passes before the caller goes on.
    if (journey && !journey->IsDeleted())
        co_yield journey;
    else
        co_yield nullptr;
}

Routine CustomerBehaviourGroup::LeaveTheStore() {
    auto customer = _customer.Lock();
    if (!customer)
        co_return;
    // Following is ended first so that it can't compete with the walk to the exit.
    customer->EndFolow();
    // A customer sent out while held at the basket stand still has its movement denied, as its
    // group has not ended yet; without this it could not walk out.
    if (auto* controller = customer->GetActorController())
        controller->DenialOfMoving = false;
    co_yield WalkTo(OrvaneMartLevel::Of(customer->GetScope()).CustomerExitPoint());
    // Looked up again because the walk takes many frames and the customer may have been deleted
    // meanwhile. A held reference alone doesn't show that, hence the IsDeleted check.
    if (auto still = _customer.Lock(); still && !still->IsDeleted())
        still->HasLeftStore();
}

// Entering.

void EnterStoreBehaviours::StartGroup() {
    SwitchBehaviour([this] { return WalkInside(); });
}

// The group ends itself once the walk is over and starts nothing further; what comes next is up to
// whoever waits for its end.
Routine EnterStoreBehaviours::WalkInside() {
    auto* customer = Owner();
    if (!customer)
        co_return;
    co_yield WalkTo(OrvaneMartLevel::Of(customer->GetScope()).CustomerWalkInsidePoint());
    Delete();
}

// Fetching a basket.

void FetchBasketBehaviours::OnConstructed() {
    OnTheWayInBehaviours::OnConstructed();
    // Covers a group cut short at the stand. After a normal pick-up the hold is already released
    // and this call changes nothing.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { HoldStill(false); });
}

void FetchBasketBehaviours::StartGroup() {
    SwitchBehaviour([this] { return PickUpBasket(); });
}

// Acts only on a change, so a group that never held the customer doesn't clear a movement ban set
// elsewhere.
void FetchBasketBehaviours::HoldStill(bool held) {
    auto* customer = _customer.Get();
    auto* controller = customer ? customer->GetActorController() : nullptr;
    if (!controller || held == _holding)
        return;
    _holding = held;
    if (held)
        controller->StopMoving();
    controller->DenialOfMoving = held;
}

Routine FetchBasketBehaviours::PickUpBasket() {
    auto customer = _customer.Lock();
    if (!customer)
        co_return;
    auto& events = customer->Events();
    auto stand = events.BasketLocation ? events.BasketLocation() : std::nullopt;
    if (stand) {
        // A walk may end short of the stand, through a partial path or the close-enough test. The
        // steps below therefore bar further walking, then turn the customer and slide it onto the
        // exact spot together.
        co_yield WalkTo(stand->first);
        HoldStill(true);
        auto turn = customer->LookAt(stand->second, true, nullptr);
        Engine::TweenOptions slide;
        slide.Time = 0.2f;
        slide.Ease = Engine::EaseType::InOutCubic;
        Engine::Tweener::MoveTo(customer->SceneNode(), stand->first, slide);
        if (turn && !turn->IsDeleted())
            co_yield turn;
        // The slide's full time is waited out after the turn, so the slide is over even when there
        // was no turn to wait for.
        co_yield slide.Time;
    }
    // Waits for a basket at the stand, asking first in this very frame; a store without a
    // stand has no basket to wait for.
    while (stand && events.AwaitBasket && !events.AwaitBasket())
        co_yield nullptr;
    // The hold lasts until the pick-up has ended, and is released before the group ends so the
    // next one finds the customer free to walk.
    co_yield customer->PickUpBasket();
    HoldStill(false);
    Delete();
}

// Shopping.

void ShoppingCustomerBehaviours::OnConstructed() {
    CustomerBehaviourGroup::OnConstructed();
    // Runs however the group ends, by a tap for help, anger or removal: the browsing place is
    // freed, the facing timer stopped and the pose reset, so none of them carries over into the
    // next group.
    Deleted.Add(this, [this](Tech::Flow::Transient&) {
        Vacate();
        if (auto* timer = _facePlayerTimer.Get(); timer && !timer->IsDeleted())
            timer->Delete();
        _facePlayerTimer.Reset();
        if (auto* customer = _customer.Get();
            customer && customer->GetActorController() && customer->HasSceneNode())
            customer->GetActorController()->PlayAnimation(Anim::Default());
    });
}

void ShoppingCustomerBehaviours::StartGroup() {
    SwitchBehaviour([this] { return Browse(); });
}

// Can be called repeatedly: once the place is given back, the reference is empty and later calls
// do nothing.
void ShoppingCustomerBehaviours::Vacate() {
    if (auto* point = _currentPointOfInterest.Get())
        point->VacatePoint();
    _currentPointOfInterest.Reset();
}

Routine ShoppingCustomerBehaviours::Browse() {
    _aiState = CustomerShoppingState::Browsing;
    // This frame lets SwitchBehaviour store the new routine, so the attention timer below is tied
    // to this one and stops with it.
    co_yield nullptr;
    auto customer = _customer.Lock();
    if (!customer)
        co_return;
    // Attention grows every frame while browsing; at the threshold the customer asks for help.
    auto attention = NewTimer(1, true);
    if (_currentBehaviour)
        _currentBehaviour->SetDependant(*attention);
    Engine::Weak<ShoppingCustomerBehaviours> self(this);
    Engine::Weak<Tech::Flow::Timer> weakTimer(attention.Get());
    attention->Tick.Add(this, [self, weakTimer] {
        auto group = self.Lock();
        auto* customer = group ? group->Owner() : nullptr;
        if (!group || group->IsDeleted() || !customer)
            return;
        auto& events = customer->Events();
        const float rate =
            events.GetAttentionIncreasePerSecond ? events.GetAttentionIncreasePerSecond() : 0.0f;
        // If the threshold were 10 and the rate 0.5 per second, a customer starting from 0 would
        // ask for help after 20 seconds of browsing. An empty rate callback adds nothing, so the
        // customer just keeps browsing.
        customer->AddAttention(rate * Tech::Flow::Transient::DeltaTimeSeconds());
        if (customer->AttentionNeed() >= Settings::NpcAttentionThreshold) {
            if (auto* timer = weakTimer.Get(); timer && !timer->IsDeleted())
                timer->Delete();
            // This can cut in halfway through a walk, a turn or a pause. The browsing place stays
            // occupied while the customer asks for help, and is freed when it leaves or the group
            // ends.
            group->SwitchBehaviour([raw = group.Get()] { return raw->AskForHelp(); });
        }
    });
    while (_aiState == CustomerShoppingState::Browsing) {
        if (auto* controller = customer->GetActorController())
            controller->PlayAnimation(Anim::Default());
        // The old place is given back before a new one is drawn, so a customer holds one at most
        // and may draw the same one again.
        Vacate();
        auto* point = OrvaneMartLevel::Of(customer->GetScope()).GetRandomAvailablePointOfInterest();
        if (!point) {
            // Every browsing place is taken: look again in a moment.
            co_yield 500;
            continue;
        }
        // Taken before the walk rather than on arrival, so that another customer can't pick the
        // same place meanwhile.
        point->OccupyPoint();
        _currentPointOfInterest = Engine::Weak<PointOfInterest>(point);
        co_yield WalkTo(point->Position());
        if (auto* controller = customer->GetActorController())
            controller->PlayAnimation(Anim::NpcLookAtShelf, 0, std::nullopt, 0.2f);
        auto turn = customer->RotateTo(point->EulerRotation(), true);
        if (turn && !turn->IsDeleted())
            co_yield turn;
        co_yield Tech::General::Rand::NextFloat(Settings::MinBrowsingLoiterTime,
                                                Settings::MaxBrowsingLoiterTime);
    }
}

// Called by the repeating facing timer. An angle below the threshold leaves the customer as it is;
// at or above it, the customer turns and then waves.
void ShoppingCustomerBehaviours::FacingCheck() {
    auto* customer = _customer.Get();
    auto* player = ThePlayer();
    if (!customer || !player || !customer->HasSceneNode())
        return;
    // Measured from the child to the customer, as the check has always been: a customer
    // that faces the child turns and waves again.
    if (FacingAngle(customer->Position(), customer->Direction(), player->Position()) <
        Settings::NpcAngleRequiredToFacePlayer)
        return;
    auto turn = TurnToPlayer(*customer);
    Engine::Weak<Customer> weak(customer);
    auto wave = [weak] {
        if (auto c = weak.Lock(); c && c->GetActorController() && c->HasSceneNode())
            c->GetActorController()->PlayAnimation(Anim::NpcWaveForAttentionBlendTree);
    };
    // The wave waits for the turn to end, finished or cut short, and starts at once when there is
    // no turn. It holds the customer weakly, as the turn may end after the customer has gone.
    if (turn && !turn->IsDeleted())
        turn->Deleted.Add(this, [wave](Tech::Flow::Transient&) { wave(); });
    else
        wave();
}

// From the first line on, the customer can be tapped and given a challenge, since both queries
// read this state. The routine then idles until another one or another group takes over.
Routine ShoppingCustomerBehaviours::AskForHelp() {
    _aiState = CustomerShoppingState::AskingForHelp;
    auto customer = _customer.Lock();
    if (!customer)
        co_return;
    // Attention can run over in the middle of a walk, so the customer is stopped before it turns.
    if (auto* controller = customer->GetActorController())
        controller->StopMoving();
    TurnToPlayer(*customer);
    co_yield nullptr;
    // Happiness drains while nobody helps; every sadness tick shows it, and at nothing left the
    // customer turns angry.
    auto decay = StartHappinessDecay(*customer);
    Engine::Weak<Customer> weakCustomer(customer.Get());
    Engine::Weak<Tech::Flow::Timer> weakDecay(decay.Get());
    // Anger is decided only when a period elapses, not at the moment happiness runs out. Starting
    // at 1.0 and losing 0.4 a period, the customer shows a sad face at about 0.6 and 0.2, and at
    // the third it turns angry.
    decay->Elapsed.Add(this, [weakCustomer, weakDecay] {
        auto c = weakCustomer.Lock();
        if (!c || c->IsDeleted() || !c->HasSceneNode())
            return;
        if (auto* controller = c->GetActorController())
            controller->PlayAnimation(Anim::NpcReduceHappiness);
        if (auto& create = c->Events().CreateSadAlert)
            create(*c);
        TurnToPlayer(*c);
        if (c->Happiness() <= 0) {
            // The timer is stopped before the change of mood, so no further sad tick can follow
            // and call GetAngry again.
            if (auto* timer = weakDecay.Get(); timer && !timer->IsDeleted())
                timer->Delete();
            c->GetAngry();
        }
    });
    if (auto& create = customer->Events().CreateAskForHelpAlert)
        if (auto* bubble = create(*customer)) {
            Engine::Weak<AskForHelpAlert> weakBubble(bubble);
            // The bubble goes once a challenge starts being presented. It is held weakly because
            // it may have been deleted before that.
            customer->StartPresentingChallenge.push_back([weakBubble] {
                if (auto b = weakBubble.Lock(); b && !b->IsDeleted())
                    b->HideAndDelete();
            });
        }
    customer->PlayAskForHelpVO();
    if (auto* controller = customer->GetActorController())
        controller->PlayAnimation(Anim::NpcWaveForAttentionBlendTree);
    auto facing = NewTimerf(Settings::NpcSecondsBetweenTryingToFacePlayer, true);
    facing->Elapsed.Add(this, [this] { FacingCheck(); });
    _facePlayerTimer = Engine::Weak<Tech::Flow::Timer>(facing.Get());
    while (_aiState == CustomerShoppingState::AskingForHelp)
        co_yield nullptr;
}

Routine ShoppingCustomerBehaviours::LeaveTheStore() { return LeaveShopping(); }

Routine ShoppingCustomerBehaviours::LeaveShopping() {
    if (auto* customer = _customer.Get(); customer && customer->GetActorController())
        if (auto* animator = customer->GetActorController()->Animator();
            animator && animator->HasParameter("ReturnToDefault"))
            animator->SetBool("ReturnToDefault", true);
    // Frees the place at the start of the walk out, so others can use it without waiting for this
    // group to end.
    Vacate();
    co_yield CustomerBehaviourGroup::LeaveTheStore();
}

// Being assisted.

bool BeingAssistedCustomerBehaviours::CanBeKickedOut() const {
    return _aiState != CustomerBeingAssistedState::ShowingGratitude &&
           _aiState != CustomerBeingAssistedState::MovingToShopkeeper &&
           _aiState != CustomerBeingAssistedState::Purchasing;
}

// True only while presenting or fulfilling the challenge: a customer that is thanking, queueing or
// paying no longer counts, though it hasn't walked out yet.
bool BeingAssistedCustomerBehaviours::IsInStore() const {
    return CanBeKickedOut() && _aiState != CustomerBeingAssistedState::Leaving;
}

void BeingAssistedCustomerBehaviours::OnConstructed() {
    CustomerBehaviourGroup::OnConstructed();
    // A visit cut short still gives its challenge back.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { FinishChallenge(); });
}

// Raises the event at most once per challenge: ShowGratitude calls it on success and the Deleted
// handler calls it again at the end. _challenge itself is kept, because the payment still needs
// it.
void BeingAssistedCustomerBehaviours::FinishChallenge() {
    if (_challengeFinished || !_challenge)
        return;
    _challengeFinished = true;
    if (auto* customer = _customer.Get())
        customer->Events().OnChallengeFinished.Raise(*_challenge);
}

void BeingAssistedCustomerBehaviours::StartGroup() {
    SwitchBehaviour([this] { return PresentChallenge(); });
}

Routine BeingAssistedCustomerBehaviours::PresentChallenge() {
    auto customer = _customer.Lock();
    if (!customer)
        co_return;
    auto& events = customer->Events();
    if (!events.AskForChallenge) {
        Engine::Diagnostics::Report(
            Engine::Severity::Error, "OrvaneMart",
            "OrvaneMart NPC does not have an AskForChallenge Func plugged in, cannot assign challenge!");
        co_return;
    }
    _challenge = events.AskForChallenge(*customer);
    if (!_challenge) {
        // Nothing to ask for: the customer is done here and goes, rather than stand waiting.
        SwitchBehaviour([this] { return LeaveAssisted(); });
        co_return;
    }
    if (auto turn = TurnToPlayer(*customer); turn && !turn->IsDeleted())
        co_yield turn;
    _challengeFinished = false;
    _aiState = CustomerBeingAssistedState::PresentingChallenge;
    Engine::Weak<BeingAssistedCustomerBehaviours> self(this);
    // Both answers hold the group weakly, so an answer given after the customer has left or been
    // removed does nothing.
    events.OnPresentChallenge.Raise(
        *_challenge, *customer,
        [self](bool correct) {
            if (auto g = self.Lock(); g && !g->IsDeleted())
                g->ChallengeResponsePicked(correct);
        },
        [self](bool correct) {
            if (auto g = self.Lock(); g && !g->IsDeleted())
                g->ChallengeResponseSubmitted(correct);
        });
    events.SwitchToDialogueCamera.Raise(customer.Get());
    // Needed before the Deleted handler is added, so that it lands on this routine and not on the
    // one before it.
    co_yield nullptr;
    Engine::Weak<Customer> weakCustomer(customer.Get());
    // Tied to the routine's end rather than to a correct answer, so the camera also returns to the
    // store when the customer is sent out in the middle of the dialogue.
    if (_currentBehaviour)
        _currentBehaviour->Deleted.Add(this, [weakCustomer](Tech::Flow::Transient&) {
            if (auto c = weakCustomer.Lock(); c && !c->IsDeleted())
                c->Events().SwitchToDialogueCamera.Raise(nullptr);
        });
    if (auto* controller = customer->GetActorController())
        controller->PlayAnimation(Anim::NpcStartConvoBlendTree);
    while (_aiState == CustomerBeingAssistedState::PresentingChallenge)
        co_yield nullptr;
}

// Only plays the reaction to a choice; moving on is left to ChallengeResponseSubmitted.
void BeingAssistedCustomerBehaviours::ChallengeResponsePicked(bool correct) {
    auto* customer = _customer.Get();
    if (!customer || !customer->GetActorController())
        return;
    customer->GetActorController()->PlayAnimation(correct ? Anim::NpcCorrectAnswer : Anim::NpcWrongAnswer);
}

// A wrong answer changes nothing here: PresentChallenge keeps running and the child can answer
// again.
void BeingAssistedCustomerBehaviours::ChallengeResponseSubmitted(bool correct) {
    if (correct)
        SwitchBehaviour([this] { return FulfilChallenge(); });
}

// Lasts until BeginShowGratitude is called from outside. The customer follows the child meanwhile,
// if there is one.
Routine BeingAssistedCustomerBehaviours::FulfilChallenge() {
    _aiState = CustomerBeingAssistedState::FulfillingChallenge;
    auto customer = _customer.Lock();
    if (!customer)
        co_return;
    customer->AddBonusHappiness(0.3f);
    if (auto& create = customer->Events().CreateHappyAlert)
        create(*customer);
    if (auto* controller = customer->GetActorController())
        controller->PlayAnimation(Anim::Default());
    if (auto* player = ThePlayer())
        customer->Follow(*player, Settings::MaxFollowDistance, Settings::TargetFollowDistance,
                         Settings::FollowRepathTimeSeconds, true);
    // As in AskForHelp, the frame ensures that the decay timer is tied to this routine.
    co_yield nullptr;
    // Happiness drains while the customer waits for its things; there are no sad faces here.
    StartHappinessDecay(*customer);
    while (_aiState == CustomerBeingAssistedState::FulfillingChallenge)
        co_yield nullptr;
}

void BeingAssistedCustomerBehaviours::BeginShowGratitude() {
    SwitchBehaviour([this] { return ShowGratitude(); });
}

// Replacing FulfilChallenge has already ended its decay timer, so happiness no longer drains while
// the customer thanks, queues and pays.
Routine BeingAssistedCustomerBehaviours::ShowGratitude() {
    auto customer = _customer.Lock();
    if (!customer)
        co_return;
    if (auto* basket = customer->CurrentBasket())
        basket->FillBasket();
    _aiState = CustomerBeingAssistedState::ShowingGratitude;
    // Following ends before the stop; otherwise it could set the customer walking again during the
    // thanks.
    customer->EndFolow();
    if (auto* controller = customer->GetActorController()) {
        controller->StopMoving();
        controller->PlayAnimation(Anim::PlayerFinishGame);
    }
    co_yield 1200;
    customer->AddBonusHappiness(0.1f);
    customer->PlayIsFulfiledVO();
    SpawnRewardAlert(RewardType::Happiness);
    FinishChallenge();
    SwitchBehaviour([this] { return MoveToShopKeeper(); });
}

// Joins the queue through the hub and then idles; BeginPurchase, called from outside, ends the
// wait.
Routine BeingAssistedCustomerBehaviours::MoveToShopKeeper() {
    _aiState = CustomerBeingAssistedState::MovingToShopkeeper;
    if (auto customer = _customer.Lock())
        customer->Events().OnJoinTheQueue.Raise(*customer);
    while (_aiState == CustomerBeingAssistedState::MovingToShopkeeper)
        co_yield nullptr;
}

void BeingAssistedCustomerBehaviours::BeginPurchase() {
    SwitchBehaviour([this] { return PurchaseItems(); });
}

// The purchase is announced after the paying animation's pause, and the customer starts for the
// exit without waiting for the money icon to land.
Routine BeingAssistedCustomerBehaviours::PurchaseItems() {
    _aiState = CustomerBeingAssistedState::Purchasing;
    auto customer = _customer.Lock();
    if (!customer)
        co_return;
    if (auto* controller = customer->GetActorController())
        controller->PlayAnimation(Anim::NpcPurchaseItem);
    co_yield 1500;
    customer->Events().OnFinishedPurchase.Raise();
    SpawnRewardAlert(RewardType::Money);
    SwitchBehaviour([this] { return LeaveAssisted(); });
}

Routine BeingAssistedCustomerBehaviours::LeaveTheStore() { return LeaveAssisted(); }

Routine BeingAssistedCustomerBehaviours::LeaveAssisted() {
    _aiState = CustomerBeingAssistedState::Leaving;
    if (auto* customer = _customer.Get(); customer && customer->GetActorController())
        if (auto* animator = customer->GetActorController()->Animator();
            animator && animator->HasParameter("ReturnToDefault"))
            animator->SetBool("ReturnToDefault", true);
    co_yield CustomerBehaviourGroup::LeaveTheStore();
}

// The score is reported when the icon's flight ends, or at once when there is no alert or flight,
// so a missing visual never costs the child the reward.
void BeingAssistedCustomerBehaviours::SpawnRewardAlert(RewardType type) {
    auto* customer = _customer.Get();
    if (!customer)
        return;
    auto& events = customer->Events();
    auto* reward = events.CreateCollectRewardAlert ? events.CreateCollectRewardAlert(*customer) : nullptr;
    const size_t challenge = _challenge.value_or(0);
    Engine::Weak<Customer> weak(customer);
    // Captures values and a weak customer instead of the group, since the flight may outlast it.
    // Happiness is read on landing. For a challenge of 3 items at happiness 0.8, the payment event
    // gets 0.8 and 3; without a challenge it gets 0 items. The separate flag is needed because 0
    // is also a valid challenge.
    auto report = [weak, type, challenge, hasChallenge = _challenge.has_value()] {
        auto c = weak.Lock();
        if (!c)
            return;
        auto& hub = c->Events();
        if (type == RewardType::Happiness)
            hub.OnShowingGratitude.Raise(c->Happiness());
        else
            hub.OnCalculatePayment.Raise(c->Happiness(), hasChallenge && hub.ChallengeItemCount
                                                             ? hub.ChallengeItemCount(challenge)
                                                             : 0);
    };
    if (!reward) {
        report();
        return;
    }
    auto flight = reward->Collect(customer->MoneyIconPosition(), customer->HappyIconPosition(), type);
    if (flight && !flight->IsDeleted())
        flight->Deleted.Add(customer, [report](Tech::Flow::Transient&) { report(); });
    else
        report();
}

// Angry.

AngryCustomerBehaviours::AngryCustomerBehaviours(Customer& customer,
                                                 std::function<HazardPhysical*()> getRandomInactiveHazard)
    : CustomerBehaviourGroup(customer), _getRandomInactiveHazard(std::move(getRandomInactiveHazard)) {}

// Entry point of the angry loop, called again after each hazard. If the callback gives two hazards
// and then none, the customer gets angry, walks and activates twice, then blocks the queue.
void AngryCustomerBehaviours::StartNewAngryBehaviour() {
    auto* hazard = _getRandomInactiveHazard ? _getRandomInactiveHazard() : nullptr;
    _selectedHazard = Engine::Weak<HazardPhysical>(hazard);
    if (hazard) {
        // Marked before the walk begins, so the hazard shows as taken while the customer is still
        // on its way.
        hazard->Targeted = true;
        SwitchBehaviour([this] { return GetAngry(); });
    } else {
        SwitchBehaviour([this] { return BlockTheQueue(); });
    }
}

Routine AngryCustomerBehaviours::GetAngry() {
    _aiState = CustomerAngryState::GettingAngry;
    co_yield 1.0f;
    SwitchBehaviour([this] { return MoveToHazard(); });
}

Routine AngryCustomerBehaviours::MoveToHazard() {
    _aiState = CustomerAngryState::MovingToHazard;
    auto hazard = _selectedHazard.Lock();
    auto customer = _customer.Lock();
    if (!hazard || !customer) {
        StartNewAngryBehaviour();
        co_return;
    }
    // The locked references keep the hazard and the customer from being freed during the walk and
    // the turn.
    co_yield WalkTo(hazard->InteractionPoint());
    if (auto turn = static_cast<Physicals::Actor&>(*customer).LookAt(hazard->Position(), true);
        turn && !turn->IsDeleted())
        co_yield turn;
    SwitchBehaviour([this] { return ActivateHazard(); });
}

Routine AngryCustomerBehaviours::ActivateHazard() {
    _aiState = CustomerAngryState::ActivatingHazard;
    auto hazard = _selectedHazard.Lock();
    auto customer = _customer.Lock();
    if (hazard && customer) {
        hazard->Activate(*customer);
        // The customer's own animation is waited out before the hazard's; either wait is skipped
        // if there is nothing left to wait for.
        if (auto kick = hazard->WaitForActorAnimation(); kick && !kick->IsDeleted())
            co_yield kick;
        if (auto tumble = hazard->WaitForHazardAnimation(); tumble && !tumble->IsDeleted())
            co_yield tumble;
        if (auto* controller = customer->GetActorController())
            controller->PlayAnimation(Anim::PlayerFinishGame);
        co_yield 1000;
        // The mark is lifted before the next hazard is asked for.
        hazard->Targeted = false;
    }
    StartNewAngryBehaviour();
}

// Ends at once, but the state stays BlockingTheQueue, so the customer can still be tapped, helped
// or sent out. Moving it to the register is left to whoever handles the event.
Routine AngryCustomerBehaviours::BlockTheQueue() {
    _aiState = CustomerAngryState::BlockingTheQueue;
    if (auto customer = _customer.Lock())
        customer->Events().OnHarassShopkeeper.Raise(*customer);
    co_return;
}

Routine AngryCustomerBehaviours::LeaveTheStore() { return LeaveAngry(); }

// Setting the state first turns off tapping, challenges and the in-store count for the whole walk
// out, not just at its end.
Routine AngryCustomerBehaviours::LeaveAngry() {
    _aiState = CustomerAngryState::Leaving;
    co_yield CustomerBehaviourGroup::LeaveTheStore();
}

} // namespace Client::Activities::OrvaneMart::NPCs
