#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Client::Activities::OrvaneMart {

/// One item word to fetch for a customer: how many are wanted, how many are on their way and
/// how many have reached the customer's basket.
struct OrvaneMartTask {
    size_t Target = 0;
    int32_t Count = 0;
    int32_t Grabbed = 0;
    int32_t Collected = 0;

    bool GrabbedMax() const noexcept { return Grabbed >= Count; }
    bool Complete() const noexcept { return Collected >= Count; }
};

/// A served customer's shopping list: one task for each distinct word of its challenge's
/// items (an index into the play's words), in the order the words first come.
class TaskTracker : public Engine::Object {
public:
    /// A unit of the word reached the basket.
    Engine::Event<size_t> OnCollected;
    /// A task's word, once its last unit reached the basket.
    Engine::Event<size_t> OnTaskComplete;
    /// Once, when the last task completes.
    Engine::Event<> OnAllTasksComplete;

    void SetTasks(const std::vector<size_t>& items);
    /// Reserves one unit of the word for an item on its way; false when all are reserved.
    bool TryStartCollect(size_t word);
    /// One unit of the word reached the basket.
    void EndCollect(size_t word);
    /// Whether the word is still wanted: some task for it is not complete.
    bool ContainsTarget(size_t word) const;
    std::vector<size_t> Items() const;
    bool AllTasksComplete() const;
    const std::vector<OrvaneMartTask>& Tasks() const noexcept { return _currentTasks; }

private:
    OrvaneMartTask* TaskFor(size_t word);

    std::vector<OrvaneMartTask> _currentTasks;
};

/// Which customer a collected item is for: the served customers' shopping lists in their
/// slots. A new list takes the slot freed most recently, otherwise a new one at the end; an
/// item goes to the first list, in slot order, that still wants its word.
class ItemCollection {
public:
    /// A customer holds one list at a time.
    void EnableItemCollection(Engine::Ref<TaskTracker> tasks, const Engine::Object& follower);
    void DisableItemCollection(const Engine::Object& follower);

    /// The words wanted now: each list's words, in slot order, complete tasks included until
    /// the list is removed.
    std::vector<size_t> TargetWords() const;
    bool OnTryCollect(size_t word);
    void OnCollectEnd(size_t word);
    /// The customer that an item of the word flies to, or null.
    const Engine::Object* GetCollectorForItem(size_t word) const;

private:
    struct Entry {
        Engine::Ref<TaskTracker> Tasks;
        Engine::Weak<Engine::Object> Follower;
    };
    const Entry* FirstWanting(size_t word) const;

    std::vector<std::optional<Entry>> _activeTasks;
    std::vector<size_t> _freedSlots;
};

} // namespace Client::Activities::OrvaneMart
