/*
 * Runs a shop customer through its visits by holding one behaviour group at a time and answering
 * most questions about its state from that group. A visit goes from walking in to fetching a
 * basket to shopping, each step started by the deletion of the one before; an interaction switches
 * to being assisted, and GetAngry to the angry group. HasLeftStore ends a visit and leaves the
 * customer ready for another, while CleanUp ends the customer itself. Changes of group go through
 * SwitchAndStartBehaviourGroup, so that the old group is deleted before the new one starts.
 */
#include "activities/shop/Customer.h"
#include "activities/ActivityHost.h"

#include "activities/shop/OrvaneMartActivitySettings.h"
#include "activities/shop/OrvaneMartLevel.h"
#include "activities/shop/ShopItems.h"

#include "SoundKeys.h"
#include "animations/World/Physicals/Actors/Player/StudentOrvaneMartController.h"

#include "world/actors/ActorController.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"

#include "audio/FMODEvent.h"
#include "framework/flow/Coroutine.h"
#include "framework/general/Rand.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Client::Activities::OrvaneMart::NPCs {

using Anim = Client::Animations::World::Physicals::Actors::Player::StudentOrvaneMartController::
    StudentOrvaneMartControllerAnimations;
using Settings = OrvaneMartActivitySettings;
using Voice = Client::FMOD::Banks::OrvaneMart::vo::Activities::OrvaneMart;

float HappinessMood(float happiness) {
    if (happiness < 0.25f)
        return -1.0f;
    if (happiness > 0.5f)
        return 1.0f;
    return 0.0f;
}

// The angle in degrees, from 0 to 180, between `forward` and the direction from the player to the
// customer, with height ignored in that direction. With the player at the origin and the customer
// at (0, 0, 5), a forward of (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
float FacingAngle(glm::vec3 customer, glm::vec3 forward, glm::vec3 player) {
    glm::vec3 v = customer - player;
    v.y = 0;
    const float lengths = glm::length(v) * glm::length(forward);
    // Standing on the same spot leaves no direction to measure and would divide by zero; it counts
    // as facing straight on.
    if (lengths < 1e-15f)
        return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(v, forward) / lengths, -1.0f, 1.0f)));
}

Customer::Customer(Tech::Vexel::Scope& scope, Stories::ActorNames actorName,
                   Engine::Ref<CommonCustomerEvents> events)
    : CloneableWrapper(scope, actorName), _events(std::move(events)), _name(actorName) {}

void Customer::PostInstantiate() {
    StudentBot::PostInstantiate();
    SetListenForCollisions(true);
    ApplyOutfits();
    SceneNode().SetName(ActorName);
}

glm::vec3 Customer::IndicationGoal() const { return Position() + Settings::CustomerMessageBubbleOffset; }
glm::vec3 Customer::ArrowGoal() const { return Position() + Settings::CustomerMessageBubbleArrowGoalOffset; }

bool Customer::CanEnterStore() const {
    return !_currentBehaviourGroup || _currentBehaviourGroup->IsDeleted();
}

namespace {
// The member can still refer to a group that has been deleted, so every query goes through here
// and answers false when no live group is left.
const CustomerBehaviourGroup* Live(const Engine::Ref<CustomerBehaviourGroup>& group) {
    return group && !group->IsDeleted() ? group.Get() : nullptr;
}
} // namespace

bool Customer::IsInStore() const {
    auto* group = Live(_currentBehaviourGroup);
    return group && group->IsInStore();
}
bool Customer::CanBeKickedOut() const {
    auto* group = Live(_currentBehaviourGroup);
    return group && group->CanBeKickedOut();
}
bool Customer::IsFollowingPlayer() const {
    auto* group = Live(_currentBehaviourGroup);
    return group && group->IsFollowingPlayer();
}
bool Customer::CanInteract() const {
    auto* group = Live(_currentBehaviourGroup);
    return group && group->CanInteract();
}
bool Customer::WantingToLeaveStore() const {
    auto* group = Live(_currentBehaviourGroup);
    return group && group->WantingToLeaveStore();
}

Basket* Customer::CurrentBasket() const { return _basket.Get(); }

bool Customer::IsAngry() const {
    return dynamic_cast<const AngryCustomerBehaviours*>(Live(_currentBehaviourGroup)) != nullptr;
}

// Acts through the player's controller as if this customer had been selected; without a player, or
// with another kind of controller, nothing happens.
void Customer::GoAndHelp(Customer& customer) {
    auto* player = Client::Activities::ActivityHost::Get().Child();
    auto* controller =
        player ? dynamic_cast<Physicals::PlayerController*>(player->GetActorController()) : nullptr;
    if (controller)
        controller->SelectedInteractable(customer);
}

// Stores the value unclamped and passes its mood to the animator.
void Customer::SetHappiness(float happiness) {
    _happiness = happiness;
    if (auto* controller = GetActorController())
        controller->SetAnimFloat(Anim::Parameters::Happiness, HappinessMood(happiness));
}

// Keeps the sum within 0 and 1, so 0.9 plus 0.3 gives 1. The animator is not told here.
void Customer::AddBonusHappiness(float amount) { _happiness = std::clamp(_happiness + amount, 0.0f, 1.0f); }

void Customer::GetSessionScoreUI(glm::vec3 moneyIcon, glm::vec3 happyIcon) {
    _moneyIconPos = moneyIcon;
    _happyIconPos = happyIcon;
}

void Customer::PlayVoice(int32_t line) {
    if (!HasSceneNode())
        return;
    Tech::FMOD::FMODEvent::PlayOneShot(&GetScope(),
                                       Engine::EnumKey(Client::FMOD::SoundKey(static_cast<Voice>(line))));
}

void Customer::PlayAskForHelpVO() { PlayVoice(static_cast<int32_t>(Voice::onInteraction)); }
void Customer::PlayIsFulfiledVO() { PlayVoice(static_cast<int32_t>(Voice::isFulfilled)); }

void Customer::BeginAssistance() {
    auto group = Engine::New<BeingAssistedCustomerBehaviours>(*this);
    // The callbacks live on the customer and can outlast the group. A weak reference keeps them
    // from holding it alive, and a late call after the group has ended does nothing.
    Engine::Weak<BeingAssistedCustomerBehaviours> weak(group.Get());
    OnBeginShowGratitude = [weak] {
        if (auto g = weak.Lock(); g && !g->IsDeleted())
            g->BeginShowGratitude();
    };
    OnBeginPurchase = [weak] {
        if (auto g = weak.Lock(); g && !g->IsDeleted())
            g->BeginPurchase();
    };
    SwitchAndStartBehaviourGroup(group);
}

void Customer::ShowAtDoor(bool inside) {
    if (!HasSceneNode())
        return;
    // Outside the store a customer is out of sight; it steps in at the door.
    SceneNode().SetActive(inside);
    if (auto* controller = GetActorController(); controller && inside)
        controller->Warp(OrvaneMartLevel::Of(GetScope()).CustomerWaitToEnterPoint(), glm::quat(1, 0, 0, 0));
}

void Customer::EnterStore() {
    SetHappiness(Settings::NpcDefaultHappiness);
    _attentionNeed = Tech::General::Rand::NextFloat(0.0f, Settings::NpcMaxStartingAttention);
    Engine::Weak<Customer> self(this);
    // Emptied on each visit; otherwise a returning customer would collect one handler per visit
    // and begin assistance several times for one interaction.
    StartPresentingChallenge.clear();
    StartPresentingChallenge.push_back([self] {
        if (auto customer = self.Lock(); customer && !customer->IsDeleted())
            customer->BeginAssistance();
    });
    // Set before the early return below, because the chain already running from the intro reads
    // this flag when the basket has been fetched.
    _shopAfterEntrance = true;
    // The intro's customer may still be on its way in, or bending for its basket, when the
    // intro ends: it finishes that and then shops, rather than being sent back to the door or
    // cut off half-way through the pick-up.
    if (dynamic_cast<const OnTheWayInBehaviours*>(Live(_currentBehaviourGroup)))
        return;
    // A basket in hand means the fetching is over, so the customer shops from where it stands
    // without passing the door again.
    if (CurrentBasket()) {
        SwitchAndStartBehaviourGroup(Engine::New<ShoppingCustomerBehaviours>(*this));
        return;
    }
    ShowAtDoor(true);
    WalkIn();
}

void Customer::EnterStoreForIntro() {
    ShowAtDoor(true);
    // Makes the chain stop once the basket is fetched; EnterStore sets the flag again when the
    // customer is to shop.
    _shopAfterEntrance = false;
    WalkIn();
}

void Customer::WalkIn() {
    Engine::Weak<Customer> self(this);
    auto entering = Engine::New<EnterStoreBehaviours>(*this);
    // A group ends by being deleted, so Deleted is what starts the next step. CleanUp deletes
    // groups as well, and the CanChain test keeps that from starting a new one on a customer that
    // is going away.
    entering->Deleted.Add(this, [self](Tech::Flow::Transient&) {
        auto customer = self.Lock();
        if (!customer || !customer->CanChain())
            return;
        auto fetching = Engine::New<FetchBasketBehaviours>(*customer);
        fetching->Deleted.Add(customer.Get(), [self](Tech::Flow::Transient&) {
            auto shopper = self.Lock();
            // The flag is read here, when the fetching ends, and not when the walk began, so an
            // EnterStore call in between still leads to shopping.
            if (shopper && shopper->CanChain() && shopper->_shopAfterEntrance)
                shopper->SwitchAndStartBehaviourGroup(Engine::New<ShoppingCustomerBehaviours>(*shopper));
        });
        customer->SwitchAndStartBehaviourGroup(fetching);
    });
    SwitchAndStartBehaviourGroup(entering);
}

void Customer::Interact(Physicals::Actor& actor) {
    auto* group = Live(_currentBehaviourGroup);
    // Both the customer's group and the shop-wide events must allow a challenge. A refusal still
    // ends the interaction, so the customer is not left in one.
    if (!group || !group->CanPresentChallenge() || !_events->CanPresentChallenge()) {
        EndInteraction();
        return;
    }
    StudentBot::Interact(actor);
    EndInteraction();
    // The handlers may replace the list (a new visit); run over a copy.
    auto handlers = StartPresentingChallenge;
    for (auto& handler : handlers)
        if (handler)
            handler();
}

void Customer::GetAngry() {
    PlayVoice(static_cast<int32_t>(Voice::GettingAngry));
    SwitchAndStartBehaviourGroup(
        Engine::New<AngryCustomerBehaviours>(*this, _events->GetRandomInactiveHazard));
}

void Customer::HasLeftStore() {
    // CleanUp deletes the group and the customer itself; a group that reports leaving on its way
    // out must not warp the customer or raise the event then.
    if (_cleaningUp)
        return;
    PlayVoice(static_cast<int32_t>(Voice::onExitShop));
    if (auto group = _currentBehaviourGroup; group && !group->IsDeleted())
        group->Delete();
    _currentBehaviourGroup = nullptr;
    if (auto* controller = GetActorController()) {
        // A ban on moving set during the visit must not carry over into the next one.
        controller->DenialOfMoving = false;
        controller->Warp(OrvaneMartLevel::Of(GetScope()).CustomerWaitToEnterPoint(), glm::quat(1, 0, 0, 0));
    }
    DeleteBasket();
    ShowAtDoor(false);
    // Raised last, so listeners find a customer that is hidden, without basket or group, and for
    // which CanEnterStore is already true.
    _events->OnLeftStore.Raise();
}

// Only asks the live group to leave; the group decides how, and without one the call does nothing.
void Customer::ForceToLeaveStore() {
    if (auto group = _currentBehaviourGroup; group && !group->IsDeleted())
        group->ForceToLeave();
}

bool Customer::CanChain() const { return !_cleaningUp && !IsDeleted() && HasSceneNode(); }

void Customer::CleanUp() {
    // Has to be set before the group is deleted, since that deletion fires the Deleted handlers,
    // which look at this flag through CanChain.
    _cleaningUp = true;
    if (auto group = _currentBehaviourGroup; group && !group->IsDeleted())
        group->Delete();
    _currentBehaviourGroup = nullptr;
    // A follower leaves the child's queue, so the child is not left counting it.
    if (auto* controller = GetActorController()) {
        controller->EndFollow();
        controller->StopMoving();
    }
    DeleteBasket();
    if (!IsDeleted())
        Delete();
}

Engine::Ref<Tech::Flow::Transient> Customer::PickUpBasket() {
    return NewCoroutine(&Customer::PickUpBasketRoutine, this);
}

Tech::Flow::Routine Customer::PickUpBasketRoutine() {
    // There may be no basket to take. The voice, the animation and both waits still run, 800
    // milliseconds in all, and ParentBasket then does nothing.
    Basket* basket = _events->TakeBasket ? _events->TakeBasket() : nullptr;
    _basket = Engine::Weak<Basket>(basket);
    PlayVoice(static_cast<int32_t>(Voice::onEnterShop));
    if (auto* controller = GetActorController())
        controller->PlayAnimation(Anim::NpcPickupBasket);
    // The basket comes up into the hand half-way through the bend.
    co_yield 400;
    ParentBasket();
    co_yield 400;
}

void Customer::ParentBasket() {
    // Looked up again because the basket may have been deleted during the wait before this call.
    // The holding pose is set only when there is a basket to hold.
    auto* basket = _basket.Get();
    if (!basket || !basket->HasSceneNode())
        return;
    basket->SetParentAndReset(PropBone().Owner());
    if (auto* controller = GetActorController())
        controller->SetAnimFloat(Anim::Parameters::HoldingItem, 1.0f);
}

void Customer::DeleteBasket() {
    if (auto* basket = _basket.Get(); basket && !basket->IsDeleted())
        basket->Delete();
    _basket.Reset();
    // Reset even if there was no basket, so the arms never stay in the holding pose.
    if (auto* controller = GetActorController())
        controller->SetAnimFloat(Anim::Parameters::HoldingItem, 0.0f);
}

void Customer::SwitchAndStartBehaviourGroup(Engine::Ref<CustomerBehaviourGroup> group) {
    // The local copy keeps the old group alive while it is being deleted, and passing in the
    // current group again does not delete it.
    if (auto current = _currentBehaviourGroup; current && !current->IsDeleted() && current != group)
        current->Delete();
    // Stored before it starts, so that queries made while the group is starting already see the
    // new one.
    _currentBehaviourGroup = group;
    if (group && !group->IsDeleted())
        group->StartGroup();
}

} // namespace Client::Activities::OrvaneMart::NPCs
