#pragma once

#include "activities/shop/ChallengePool.h"
#include "activities/shop/Customer.h"
#include "activities/shop/RegisterQueue.h"

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace Engine {
class AnimatorController;
}

namespace Tech::Flow {
class Timer;
}

namespace Client::Activities::OrvaneMart {
class OrvaneMartSettings;
class BasketManager;
class HazardPhysical;
} // namespace Client::Activities::OrvaneMart

namespace Client::Activities::OrvaneMart::NPCs {

/// The customers of one run: a fixed pool of named students, sent in one by one over the play
/// time while fewer than the limit are in the store, and handed challenges from the pool.
class NPCDirector : public Engine::Object {
public:
    NPCDirector(Tech::Vexel::Scope& scope, std::vector<std::vector<size_t>> challengeWords);

    Engine::Ref<CommonCustomerEvents> CoreCustomerEvents;
    const std::vector<Engine::Ref<Customer>>& Customers() const noexcept { return _customers; }
    ChallengePool& Challenges() { return _pool; }

    void SetupCustomerEvents(std::function<HazardPhysical*()> hazards,
                             std::function<void(Customer*)> dialogueCamera, BasketManager& baskets);
    void SettingsLoaded(Engine::Ref<OrvaneMartSettings> settings);
    /// Knows where the words stand and puts every customer outside the door.
    void SetupForGame(const Engine::Ref<Engine::AnimatorController>& controller,
                      const std::vector<WordRoot>& roots, const std::vector<ShelfSpawning>& shelves);
    Customer* PickRandomCustomer() const;
    void StartAddingCustomers();
    void GetSessionScoreUI(glm::vec3 moneyIcon, glm::vec3 happyIcon);
    void RemoveAllCustomers();
    void CleanupNPCs();

    int32_t CustomersInStore() const;
    bool PlayerCanHaveAdditionalFollower() const;

private:
    void ResetTimer();
    void TryAddCustomerToStore();
    void AddCustomerToStore();
    void CheckForEmptyStore();

    Engine::Weak<Tech::Vexel::Scope> _scope;
    int32_t _customerCapacity;
    ChallengePool _pool;
    std::vector<Engine::Ref<Customer>> _customers;
    Engine::Weak<Tech::Flow::Timer> _nextCustomerTimer;
    Engine::Ref<OrvaneMartSettings> _settings;
    bool _spawning = false;
};

/// The line at the register: customers walk to their places behind it, the front one pays when
/// it is there, and an angry customer who pushes in blocks it.
class QueueEnforcer : public Tech::Flow::Transient {
public:
    explicit QueueEnforcer(Tech::Vexel::Scope& scope);

    void JoinQueue(Customer& customer);
    void AdvanceQueue();
    void ShoveToFrontOfQueue(Customer& customer);
    void RemoveIfInQueue(Customer& customer);
    std::vector<Customer*> Queue() const;

    /// Where place `slot` of the line is: straight back from the register.
    glm::vec3 SlotPosition(size_t slot) const;

private:
    using Line = RegisterQueue<Engine::Ref<Customer>>;
    void RunAdvanceQueueRoutine();
    Tech::Flow::Routine AdvanceRoutine();
    void UpdateCustomerPosition(Customer& customer, size_t slot);

    Engine::Weak<Tech::Vexel::Scope> _scope;
    Line _line;
    Engine::Ref<Tech::Flow::Coroutine> _advanceQueueRoutine;
};

} // namespace Client::Activities::OrvaneMart::NPCs
