/*
 * Gives sort keys for learning elements, from their mastery points or from how often they were
 * used.
 */
#include "learning/Sorters.h"

namespace GameWorld::Learning::Core::Services::Sorting {

int64_t SortByMastery::SortKey(const ILearningElement& element) const {
    switch (_sortMode) {
    case SortMode::Ascending: return element.Mastery().Points;
    // Widened before the negation, so even the lowest 32-bit value has a valid opposite. Points of
    // 5 and 2 give -5 and -2, which puts the 5 first.
    case SortMode::Descending: return -static_cast<int64_t>(element.Mastery().Points);
    }
    throw ArgumentOutOfRangeError("sortMode: " + std::to_string(static_cast<int32_t>(_sortMode)));
}

void SortByUsageCount::IncrementUsage(const LearningElementRef& element) {
    if (!element)
        throw Engine::InvalidArgumentError("Usage is counted for an element");
    // A first use creates the entry with a count of zero, which the increment turns into 1.
    auto& entry = _usageCount[element.Get()];
    entry.first = element;
    ++entry.second;
}

int64_t SortByUsageCount::SortKey(const ILearningElement& element) const {
    auto found = _usageCount.find(&element);
    return found == _usageCount.end() ? 0 : found->second.second;
}

} // namespace GameWorld::Learning::Core::Services::Sorting
