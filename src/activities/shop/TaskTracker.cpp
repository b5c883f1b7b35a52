/*
 * Counts the goods each served customer still needs and routes collected items to the right list.
 * A unit passes through two steps: TryStartCollect reserves it when its item sets off, and
 * EndCollect counts it on arrival, which may complete the task and raise the events.
 * ItemCollection holds the lists in slots and sends both steps, and the question of who collects,
 * through FirstWanting, so they agree on the customer while the slots stay unchanged.
 */
#include "activities/shop/TaskTracker.h"

#include "activities/shop/ShopAlerts.h"

#include "engine/render/Texture.h"

#include <algorithm>

namespace Client::Activities::OrvaneMart {

void TaskTracker::SetTasks(const std::vector<size_t>& items, const PictureOf& pictureOf) {
    // Clears the events as well, so listeners have to be added after SetTasks, not before.
    ResetTasks();
    for (size_t word : items) {
        // Repeats add to the existing task: the items 4, 7, 4 give word 4 with a count of 2, then
        // word 7 with 1.
        if (OrvaneMartTask* task = TaskFor(word))
            ++task->Count;
        else
            _currentTasks.push_back({word, 1, 0, 0});
    }
    if (!SpawnTaskAlert)
        return;
    for (size_t i = 0; i < _currentTasks.size(); ++i) {
        const auto& task = _currentTasks[i];
        auto* bubble = SpawnTaskAlert();
        if (!bubble)
            continue;
        bubble->SetData(pictureOf ? pictureOf(task.Target) : nullptr, task.Count);
        // The index wraps round the three offsets, so task 3 takes offset 3 % 3 = 0.
        bubble->MakeIgnoreParentRotation(TaskUIOffsets[i % std::size(TaskUIOffsets)]);
        _taskAlerts[task.Target] = Engine::Weak<TaskAlert>(bubble);
    }
}

void TaskTracker::ResetTasks() {
    _currentTasks.clear();
    _taskAlerts.clear();
    OnTaskComplete.Clear();
    OnAllTasksComplete.Clear();
}

TaskAlert* TaskTracker::AlertFor(size_t word) const {
    auto it = _taskAlerts.find(word);
    auto* alert = it == _taskAlerts.end() ? nullptr : it->second.Get();
    // A bubble can be marked deleted while its weak reference still resolves, so both are tested.
    return alert && !alert->IsDeleted() ? alert : nullptr;
}

// The pointer leads into the vector and is valid only until tasks are added or cleared.
OrvaneMartTask* TaskTracker::TaskFor(size_t word) {
    auto it = std::find_if(_currentTasks.begin(), _currentTasks.end(),
                           [&](const OrvaneMartTask& task) { return task.Target == word; });
    return it == _currentTasks.end() ? nullptr : &*it;
}

bool TaskTracker::TryStartCollect(size_t word) {
    OrvaneMartTask* task = TaskFor(word);
    if (!task || task->GrabbedMax())
        return false;
    ++task->Grabbed;
    return true;
}

void TaskTracker::EndCollect(size_t word) {
    OrvaneMartTask* task = TaskFor(word);
    if (!task)
        return;
    // Remembering the earlier state makes completion fire once. With a count of 2 the second
    // arrival raises the event, and a third would only raise the number.
    bool wasComplete = task->Complete();
    ++task->Collected;
    if (auto* bubble = AlertFor(word))
        bubble->IncrementTask();
    if (!wasComplete && task->Complete()) {
        OnTaskComplete.Raise(word);
        if (auto* bubble = AlertFor(word))
            bubble->StartHideAndDelete();
        if (AllTasksComplete())
            OnAllTasksComplete.Raise();
    }
}

bool TaskTracker::ContainsTarget(size_t word) const {
    return std::any_of(_currentTasks.begin(), _currentTasks.end(),
                       [&](const OrvaneMartTask& task) { return task.Target == word && !task.Complete(); });
}

std::vector<size_t> TaskTracker::Items() const {
    std::vector<size_t> items;
    for (const auto& task : _currentTasks)
        items.push_back(task.Target);
    return items;
}

// True for an empty list too, as there is no unfinished task in it.
bool TaskTracker::AllTasksComplete() const {
    return std::all_of(_currentTasks.begin(), _currentTasks.end(),
                       [](const OrvaneMartTask& task) { return task.Complete(); });
}

void ItemCollection::EnableItemCollection(Engine::Ref<TaskTracker> tasks, const Engine::Object& follower) {
    // Removing the follower's old list first frees its slot, which is then the most recent one and
    // is taken again straight away.
    DisableItemCollection(follower);
    Entry entry{std::move(tasks), Engine::Weak<Engine::Object>(const_cast<Engine::Object*>(&follower))};
    if (!_freedSlots.empty()) {
        size_t slot = _freedSlots.back();
        _freedSlots.pop_back();
        _activeTasks[slot] = std::move(entry);
    } else {
        _activeTasks.push_back(std::move(entry));
    }
}

void ItemCollection::DisableItemCollection(const Engine::Object& follower) {
    for (size_t slot = 0; slot < _activeTasks.size(); ++slot)
        if (_activeTasks[slot] && _activeTasks[slot]->Follower.Get() == &follower) {
            // Slots are emptied, not erased, so the indices in _freedSlots stay valid; only a
            // filled slot is freed, so none is listed twice.
            _activeTasks[slot].reset();
            _freedSlots.push_back(slot);
        }
}

std::vector<size_t> ItemCollection::TargetWords() const {
    std::vector<size_t> words;
    for (const auto& entry : _activeTasks)
        if (entry)
            for (size_t word : entry->Tasks->Items())
                words.push_back(word);
    return words;
}

const ItemCollection::Entry* ItemCollection::FirstWanting(size_t word) const {
    for (const auto& entry : _activeTasks)
        if (entry && entry->Tasks->ContainsTarget(word))
            return &*entry;
    return nullptr;
}

bool ItemCollection::OnTryCollect(size_t word) {
    // A list wants a word until its units have arrived, not merely been reserved. If the first
    // list needs 1 and has 1 on its way, this returns false even when a second list needs the word
    // too; once that unit arrives, the second list is next.
    const Entry* entry = FirstWanting(word);
    return entry && entry->Tasks->TryStartCollect(word);
}

void ItemCollection::OnCollectEnd(size_t word) {
    if (const Entry* entry = FirstWanting(word))
        entry->Tasks->EndCollect(word);
}

const Engine::Object* ItemCollection::GetCollectorForItem(size_t word) const {
    const Entry* entry = FirstWanting(word);
    return entry ? entry->Follower.Get() : nullptr;
}

} // namespace Client::Activities::OrvaneMart
