#pragma once

#include "learning/AdaptiveLearningSorter.h"
#include "learning/LearningErrors.h"

#include <array>
#include <functional>
#include <unordered_map>

namespace GameWorld::Learning::Core::Services::Sorting {

enum class SortMode : int32_t { Ascending = 0, Descending = 1 };

/// By mastery points: Ascending puts the least mastered first.
class SortByMastery : public IAdaptiveLearningSorter {
public:
    explicit SortByMastery(SortMode sortMode) : _sortMode(sortMode) {}
    /// Throws ArgumentOutOfRangeError for a mode that is neither value.
    int64_t SortKey(const ILearningElement& element) const override;

private:
    SortMode _sortMode;
};

/// Least used first; counts are kept per element object.
class SortByUsageCount : public IAdaptiveLearningSorter {
public:
    void IncrementUsage(const LearningElementRef& element);
    void Reset() { _usageCount.clear(); }
    int64_t SortKey(const ILearningElement& element) const override;

private:
    /// The reference keeps the element alive as long as its count.
    std::unordered_map<const ILearningElement*, std::pair<LearningElementRef, int32_t>> _usageCount;
};

/// A stable least-significant-digit sort over non-negative integer keys.
struct RadixSort {
    /// A sorted copy. Needs at least one element, and keys of 0 or more.
    template <class T>
    static std::vector<T> Sort(const std::vector<T>& items, const std::function<int(const T&)>& key) {
        if (items.empty())
            throw Engine::InvalidArgumentError("Radix sort needs at least one element");
        int maxValue = key(items.front());
        for (const auto& item : items) {
            int k = key(item);
            if (k < 0)
                throw Engine::InvalidArgumentError("Radix sort keys must not be negative");
            maxValue = std::max(maxValue, k);
        }
        std::vector<T> copy(items);
        if (maxValue <= 0)
            return copy;
        for (int64_t exponent = 1; maxValue / exponent > 0; exponent *= 10)
            CountingSort(copy, key, exponent);
        return copy;
    }

private:
    template <class T>
    static void CountingSort(std::vector<T>& items, const std::function<int(const T&)>& key,
                             int64_t exponent) {
        std::array<size_t, 10> counts{};
        for (const auto& item : items)
            ++counts[static_cast<size_t>((key(item) / exponent) % 10)];
        for (size_t digit = 1; digit < 10; ++digit)
            counts[digit] += counts[digit - 1];
        std::vector<T> placed(items.size());
        for (size_t i = items.size(); i-- > 0;)
            placed[--counts[static_cast<size_t>((key(items[i]) / exponent) % 10)]] = items[i];
        items = std::move(placed);
    }
};

} // namespace GameWorld::Learning::Core::Services::Sorting
