/*
 * Builds rearranged, repeated, combined or sliced vectors. A derangement runs from DerangeList
 * through GetRandomDurangement to GenerateDerangementIndices, which draws from the shared Rand and
 * so advances the same random sequence as its other users. DerangeList and Duplicate change the
 * caller's vector, while the rest return new ones. Rejected arguments throw before anything is
 * altered.
 */
#pragma once

#include "framework/general/Rand.h"

#include "engine/core/Errors.h"

#include <optional>
#include <vector>

namespace Tech::General {

/// List rearrangements for quiz and puzzle layouts.
class ListUtility {
public:
    /// Indices that move every position: one random cycle through all of them.
    template <class T>
    static std::vector<int> GenerateDerangementIndices(const std::vector<T>& data) {
        int n = static_cast<int>(data.size());
        std::vector<int> indices(data.size());
        for (int i = 0; i < n; ++i)
            indices[static_cast<size_t>(i)] = i;
        // Swapping slot p only with a later slot is what joins all positions into one cycle. With
        // three items, drawing 2 at p = 0 and 2 at p = 1 gives 2, 1, 0 and then 2, 0, 1. With
        // fewer than two items the loop does not run and the indices stay in order.
        for (int p = 0; p + 1 < n; ++p) {
            int j;
            // The range starts at p itself, so a draw of p is repeated; the loop condition above
            // leaves at least one later slot to hit.
            do
                j = Rand::NextInt(p, n);
            while (j == p);
            std::swap(indices[static_cast<size_t>(p)], indices[static_cast<size_t>(j)]);
        }
        return indices;
    }
    /// In place: position i receives the element formerly at indices[i].
    template <class T>
    static void DerangeList(std::vector<T>& data) {
        data = GetRandomDurangement(data);
    }
    template <class T>
    static std::vector<T> GetRandomDurangement(const std::vector<T>& data) {
        std::vector<T> result;
        result.reserve(data.size());
        for (int index : GenerateDerangementIndices(data))
            result.push_back(data[static_cast<size_t>(index)]);
        return result;
    }

    /// Repeats the list's own elements cyclically up to the cap (twice its length without one).
    template <class T>
    static void Duplicate(std::vector<T>& list, std::optional<int> listLengthCap = std::nullopt) {
        if (list.empty())
            throw Engine::InvalidOperationError("This list is empty!");
        // A negative cap counts as 0, and a cap at or below the current length leaves the list
        // unchanged, since nothing is removed here.
        size_t target = listLengthCap ? static_cast<size_t>(std::max(0, *listLengthCap)) : list.size() * 2;
        // The copy holds the original length for the wrap while the list grows: items a, b, c with
        // a cap of 5 become a, b, c, a, b.
        std::vector<T> copy(list);
        for (size_t i = 0; list.size() < target; ++i)
            list.push_back(copy[i % copy.size()]);
    }

    /// The cartesian product, the first list varying slowest.
    template <class T>
    static std::vector<std::vector<T>> GetCombinations(const std::vector<std::vector<T>>& allItems) {
        if (allItems.empty())
            throw Engine::InvalidArgumentError("Sequence contains no elements");
        std::vector<std::vector<T>> result;
        std::vector<std::vector<T>> rest(allItems.begin() + 1, allItems.end());
        std::vector<std::vector<T>> tails;
        if (!rest.empty())
            tails = GetCombinations(rest);
        for (const auto& x : allItems.front()) {
            // The test is on rest, not tails, because tails is also empty when a later list has no
            // items, and then the product must be empty. Lists {1, 2} and {3, 4} give 1 3, 1 4, 2
            // 3, 2 4.
            if (rest.empty()) {
                result.push_back({x});
                continue;
            }
            for (const auto& tail : tails) {
                std::vector<T> combination{x};
                combination.insert(combination.end(), tail.begin(), tail.end());
                result.push_back(std::move(combination));
            }
        }
        return result;
    }

    /// Consecutive chunks of `size`; the last may be shorter. A size below 1 is an error.
    template <class T>
    static std::vector<std::vector<T>> Split(const std::vector<T>& input, int size) {
        if (size < 1)
            throw Engine::InvalidArgumentError("Chunk size must be at least 1");
        std::vector<std::vector<T>> chunks;
        for (size_t offset = 0; offset < input.size(); offset += static_cast<size_t>(size)) {
            // Clamping keeps the last chunk inside the input: five items in chunks of 2 end at 2,
            // 4 and 5.
            size_t end = std::min(input.size(), offset + static_cast<size_t>(size));
            chunks.emplace_back(input.begin() + static_cast<ptrdiff_t>(offset),
                                input.begin() + static_cast<ptrdiff_t>(end));
        }
        return chunks;
    }

    template <class T>
    static std::vector<T> TakeLastItems(const std::vector<T>& source, int n) {
        if (n <= 0)
            throw Engine::InvalidArgumentError("Value to take cannot be <= 0");
        // Comparing first keeps the unsigned subtraction from wrapping. Of five items, n = 2 skips
        // 3, and n = 9 skips none and returns them all.
        size_t skip = source.size() > static_cast<size_t>(n) ? source.size() - static_cast<size_t>(n) : 0;
        return std::vector<T>(source.begin() + static_cast<ptrdiff_t>(skip), source.end());
    }
};

} // namespace Tech::General
