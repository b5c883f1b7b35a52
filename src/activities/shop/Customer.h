#pragma once

#include "activities/shop/alerts/ScreenClamping.h"

#include "world/students/Student.h"

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace Tech::Flow {
class Timer;
}

namespace Client::Activities::OrvaneMart {
class Basket;
class HazardPhysical;
class BaseAlert;
class CollectRewardAlert;
class AskForHelpAlert;
class PointOfInterest;
} // namespace Client::Activities::OrvaneMart

namespace Client::Activities::OrvaneMart::NPCs {

class Customer;
class CustomerBehaviourGroup;

/// Which icon of the score board a flying reward goes to.
enum class RewardType : int32_t { Happiness = 0, Money = 1 };

/// How a customer reaches the rest of the run; one hub for every customer of a run. An empty
/// member is skipped: no alert, no camera switch, no score; an empty question answers none.
class CommonCustomerEvents : public Engine::Object {
public:
    using Answered = std::function<void(bool correct)>;

    std::function<float()> GetAttentionIncreasePerSecond;
    /// The challenge (its place in the run's data) for the customer; none when none is left.
    std::function<std::optional<size_t>(Customer&)> AskForChallenge;
    std::function<bool()> CheckCanPresentChallenge;
    Engine::Event<size_t, Customer&, Answered, Answered> OnPresentChallenge;
    Engine::Event<size_t> OnChallengeFinished;
    Engine::Event<Customer&> OnJoinTheQueue;
    Engine::Event<float, int32_t> OnCalculatePayment;
    Engine::Event<> OnFinishedPurchase;
    Engine::Event<float> OnShowingGratitude;
    Engine::Event<> OnLeftStore;
    std::function<HazardPhysical*()> GetRandomInactiveHazard;
    Engine::Event<Customer&> OnHarassShopkeeper;
    std::function<BaseAlert*(Customer&)> CreateHappyAlert;
    std::function<BaseAlert*(Customer&)> CreateSadAlert;
    std::function<CollectRewardAlert*(Customer&)> CreateCollectRewardAlert;
    std::function<AskForHelpAlert*(Customer&)> CreateAskForHelpAlert;
    /// None takes the camera back to the store.
    Engine::Event<Customer*> SwitchToDialogueCamera;
    std::function<std::optional<std::pair<glm::vec3, glm::quat>>()> BasketLocation;
    std::function<bool()> AwaitBasket;
    std::function<Basket*()> TakeBasket;
    /// How many items the challenge asks for, repeats counted.
    std::function<int32_t(size_t)> ChallengeItemCount;

    bool CanPresentChallenge() const { return CheckCanPresentChallenge && CheckCanPresentChallenge(); }
};

/// A shopper: it waits outside until sent in, walks in, takes a basket, browses, asks the child
/// for help, is helped through a challenge, follows the child while its items are fetched,
/// thanks, queues, pays and walks out, and can be sent in again. What it does at any moment is
/// decided by its one behaviour group.
class Customer : public Tech::Vexel::CloneableWrapper<Customer, Physicals::StudentBot>, public IIndicatable {
public:
    Customer(Tech::Vexel::Scope& scope, Stories::ActorNames actorName,
             Engine::Ref<CommonCustomerEvents> events);
    Customer(const Customer& other) = default;

    CommonCustomerEvents& Events() const { return *_events; }
    Stories::ActorNames Name() const noexcept { return _name; }
    std::function<void()> OnBeginPurchase;
    std::function<void()> OnBeginShowGratitude;
    std::vector<std::function<void()>> StartPresentingChallenge;

    Tech::Vexel::Physical& IndicatedPhysical() override { return *this; }
    glm::vec3 IndicationGoal() const override;
    glm::vec3 ArrowGoal() const override;
    float InteractRange() const override { return 1.0f; }
    bool CanInteract() const override;
    void Interact(Physicals::Actor& actor) override;

    Basket* CurrentBasket() const;
    float Happiness() const noexcept { return _happiness; }
    void SetHappiness(float happiness);
    void AddBonusHappiness(float amount);
    float AttentionNeed() const noexcept { return _attentionNeed; }
    void AddAttention(float amount) { _attentionNeed += amount; }
    glm::vec3 MoneyIconPosition() const noexcept { return _moneyIconPos; }
    glm::vec3 HappyIconPosition() const noexcept { return _happyIconPos; }
    CustomerBehaviourGroup* CurrentGroup() const { return _currentBehaviourGroup.Get(); }

    bool CanEnterStore() const;
    bool IsInStore() const;
    bool CanBeKickedOut() const;
    bool IsFollowingPlayer() const;
    bool WantingToLeaveStore() const;
    bool IsAngry() const;
    /// Sends the child to the customer, as a tap on it does.
    static void GoAndHelp(Customer& customer);

    void EnterStore();
    void EnterStoreForIntro();
    void GetAngry();
    void HasLeftStore();
    void ForceToLeaveStore();
    void CleanUp();
    /// Whether one group may follow another: not once the run is cleaning up.
    bool CanChain() const;
    /// Takes a basket from the stand; ends when the pick-up is over.
    Engine::Ref<Tech::Flow::Transient> PickUpBasket();
    void DeleteBasket();
    void SwitchAndStartBehaviourGroup(Engine::Ref<CustomerBehaviourGroup> group);
    void GetSessionScoreUI(glm::vec3 moneyIcon, glm::vec3 happyIcon);
    void PlayAskForHelpVO();
    void PlayIsFulfiledVO();
    void PlayVoice(int32_t line);
    /// In sight at the door, or out of sight outside the store.
    void ShowAtDoor(bool inside);

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine PickUpBasketRoutine();
    void ParentBasket();
    void BeginAssistance();
    /// In at the door, to the walk-in point, and a basket from the stand; then shopping, unless
    /// this is the intro's entrance and the intro has not yet sent the customer shopping.
    void WalkIn();

    Engine::Ref<CommonCustomerEvents> _events;
    Stories::ActorNames _name;
    Engine::Ref<CustomerBehaviourGroup> _currentBehaviourGroup;
    float _happiness = 1.0f;
    float _attentionNeed = 0;
    glm::vec3 _moneyIconPos{0};
    glm::vec3 _happyIconPos{0};
    Engine::Weak<Basket> _basket;
    bool _cleaningUp = false;
    /// Whether the customer shops once its walk in has ended; the intro's entrance stops
    /// inside with the basket until the intro sends it shopping.
    bool _shopAfterEntrance = true;
};

/// The one thing a customer is doing: it runs one behaviour routine at a time and goes with
/// the customer.
class CustomerBehaviourGroup : public Tech::Flow::Transient {
public:
    explicit CustomerBehaviourGroup(Customer& customer);

    virtual bool CanBeKickedOut() const = 0;
    virtual bool IsInStore() const = 0;
    virtual bool CanInteract() const = 0;
    virtual bool IsFollowingPlayer() const = 0;
    virtual bool CanPresentChallenge() const = 0;
    virtual bool WantingToLeaveStore() const = 0;
    virtual void StartGroup() = 0;
    /// Walks out of the store; every override ends with this.
    virtual Tech::Flow::Routine LeaveTheStore();

    /// Ends the running routine and starts another, its first step at once.
    void SwitchBehaviour(std::function<Tech::Flow::Routine()> behaviour);
    void ForceToLeave();
    Customer* Owner() const { return _customer.Get(); }

protected:
    void OnConstructed() override;
    /// Waits for a walk to the point to end.
    Tech::Flow::Routine WalkTo(glm::vec3 point);
    /// Happiness drains every frame while the running routine lasts; the timer elapses at each
    /// sadness period.
    Engine::Ref<Tech::Flow::Timer> StartHappinessDecay(Customer& customer);

    Engine::Ref<Tech::Flow::Coroutine> _currentBehaviour;
    Engine::Weak<Customer> _customer;
};

/// A step on the way in: out of the child's reach and not counted as in the store.
class OnTheWayInBehaviours : public CustomerBehaviourGroup {
public:
    using CustomerBehaviourGroup::CustomerBehaviourGroup;
    bool CanBeKickedOut() const override { return false; }
    bool IsInStore() const override { return false; }
    bool CanInteract() const override { return false; }
    bool IsFollowingPlayer() const override { return false; }
    bool CanPresentChallenge() const override { return false; }
    bool WantingToLeaveStore() const override { return false; }
};

/// From the street to the walk-in point.
class EnterStoreBehaviours : public OnTheWayInBehaviours {
public:
    using OnTheWayInBehaviours::OnTheWayInBehaviours;
    void StartGroup() override;

private:
    Tech::Flow::Routine WalkInside();
};

/// To the basket stand, and a basket in hand.
class FetchBasketBehaviours : public OnTheWayInBehaviours {
public:
    using OnTheWayInBehaviours::OnTheWayInBehaviours;
    void StartGroup() override;

protected:
    void OnConstructed() override;

private:
    Tech::Flow::Routine PickUpBasket();
    /// Holds the customer still at the stand, or lets it go; a group ended early lets it go too.
    void HoldStill(bool held);

    bool _holding = false;
};

enum class CustomerShoppingState : int32_t { Browsing = 0, AskingForHelp = 1 };

/// Browses the shelves until its need for attention runs over, then waves for help while its
/// happiness drains; nobody helping, it turns angry.
class ShoppingCustomerBehaviours : public CustomerBehaviourGroup {
public:
    using CustomerBehaviourGroup::CustomerBehaviourGroup;
    bool CanBeKickedOut() const override { return true; }
    bool IsInStore() const override { return true; }
    bool CanInteract() const override { return _aiState == CustomerShoppingState::AskingForHelp; }
    bool IsFollowingPlayer() const override { return false; }
    bool CanPresentChallenge() const override { return _aiState == CustomerShoppingState::AskingForHelp; }
    bool WantingToLeaveStore() const override { return false; }
    void StartGroup() override;
    Tech::Flow::Routine LeaveTheStore() override;
    CustomerShoppingState State() const noexcept { return _aiState; }

protected:
    void OnConstructed() override;

private:
    Tech::Flow::Routine Browse();
    Tech::Flow::Routine AskForHelp();
    Tech::Flow::Routine LeaveShopping();
    void Vacate();
    void FacingCheck();

    CustomerShoppingState _aiState = CustomerShoppingState::Browsing;
    Engine::Weak<PointOfInterest> _currentPointOfInterest;
    Engine::Weak<Tech::Flow::Timer> _facePlayerTimer;
};

enum class CustomerBeingAssistedState : int32_t {
    PresentingChallenge = 0,
    FulfillingChallenge = 1,
    ShowingGratitude = 2,
    MovingToShopkeeper = 3,
    Purchasing = 4,
    Leaving = 5,
};

/// From the child's tap to the walk out: the challenge, following the child while its items
/// are fetched, thanks, the queue, paying.
class BeingAssistedCustomerBehaviours : public CustomerBehaviourGroup {
public:
    using CustomerBehaviourGroup::CustomerBehaviourGroup;
    bool CanBeKickedOut() const override;
    bool IsInStore() const override;
    bool CanInteract() const override { return false; }
    bool IsFollowingPlayer() const override {
        return _aiState == CustomerBeingAssistedState::FulfillingChallenge;
    }
    bool CanPresentChallenge() const override { return false; }
    bool WantingToLeaveStore() const override { return true; }
    void StartGroup() override;
    Tech::Flow::Routine LeaveTheStore() override;

    void ChallengeResponsePicked(bool correct);
    void ChallengeResponseSubmitted(bool correct);
    void BeginShowGratitude();
    void BeginPurchase();
    CustomerBeingAssistedState State() const noexcept { return _aiState; }
    std::optional<size_t> Challenge() const noexcept { return _challenge; }

protected:
    void OnConstructed() override;

private:
    Tech::Flow::Routine PresentChallenge();
    Tech::Flow::Routine FulfilChallenge();
    Tech::Flow::Routine ShowGratitude();
    Tech::Flow::Routine MoveToShopKeeper();
    Tech::Flow::Routine PurchaseItems();
    Tech::Flow::Routine LeaveAssisted();
    void SpawnRewardAlert(RewardType type);
    void FinishChallenge();

    CustomerBeingAssistedState _aiState = CustomerBeingAssistedState::PresentingChallenge;
    std::optional<size_t> _challenge;
    bool _challengeFinished = false;
};

enum class CustomerAngryState : int32_t {
    GettingAngry = 0,
    MovingToHazard = 1,
    ActivatingHazard = 2,
    BlockingTheQueue = 3,
    Leaving = 4,
};

/// Sets off the free floor hazards one after another, then blocks the register queue; it can
/// still be helped.
class AngryCustomerBehaviours : public CustomerBehaviourGroup {
public:
    AngryCustomerBehaviours(Customer& customer, std::function<HazardPhysical*()> getRandomInactiveHazard);
    bool CanBeKickedOut() const override { return _aiState != CustomerAngryState::Leaving; }
    bool IsInStore() const override { return _aiState != CustomerAngryState::Leaving; }
    bool CanInteract() const override { return IsInStore(); }
    bool IsFollowingPlayer() const override { return false; }
    bool CanPresentChallenge() const override { return _aiState != CustomerAngryState::Leaving; }
    bool WantingToLeaveStore() const override { return false; }
    void StartGroup() override { StartNewAngryBehaviour(); }
    Tech::Flow::Routine LeaveTheStore() override;
    CustomerAngryState State() const noexcept { return _aiState; }

private:
    void StartNewAngryBehaviour();
    Tech::Flow::Routine GetAngry();
    Tech::Flow::Routine MoveToHazard();
    Tech::Flow::Routine ActivateHazard();
    Tech::Flow::Routine BlockTheQueue();
    Tech::Flow::Routine LeaveAngry();

    CustomerAngryState _aiState = CustomerAngryState::GettingAngry;
    std::function<HazardPhysical*()> _getRandomInactiveHazard;
    Engine::Weak<HazardPhysical> _selectedHazard;
};

/// The facing check's angle, in degrees, between the customer's forward vector and the way
/// from the child to the customer on the ground: a customer facing the child reads about 180.
float FacingAngle(glm::vec3 customer, glm::vec3 forward, glm::vec3 player);
/// The animator's mood for a happiness: -1 below 0.25, 1 above 0.5, 0 between.
float HappinessMood(float happiness);

} // namespace Client::Activities::OrvaneMart::NPCs
