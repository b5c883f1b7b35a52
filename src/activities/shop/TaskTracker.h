#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Engine {
class Texture;
}

namespace Client::Activities::OrvaneMart {

class TaskAlert;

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
    using PictureOf = std::function<Engine::Ref<Engine::Texture>(size_t)>;

    /// A task's word, once its last unit reached the basket.
    Engine::Event<size_t> OnTaskComplete;
    /// Once, when the last task completes.
    Engine::Event<> OnAllTasksComplete;
    /// Makes a bubble over the customer for one task; none, no bubbles.
    std::function<TaskAlert*()> SpawnTaskAlert;

    /// A bubble a task, beside one another over the customer's head; the fourth task's stands
    /// where the first's does.
    static constexpr glm::vec3 TaskUIOffsets[] = {{-0.25f, 1.9f, 0}, {0.5f, 1.9f, 0}, {1.25f, 1.9f, 0}};

    /// Starts afresh with the items, and puts up a bubble for each task showing its word's
    /// picture.
    void SetTasks(const std::vector<size_t>& items, const PictureOf& pictureOf = {});
    /// No tasks, no bubbles (those standing are left), and nobody listening.
    void ResetTasks();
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
    TaskAlert* AlertFor(size_t word) const;

    std::vector<OrvaneMartTask> _currentTasks;
    std::map<size_t, Engine::Weak<TaskAlert>> _taskAlerts;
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
