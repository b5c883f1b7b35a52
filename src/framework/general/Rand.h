#pragma once

#include "framework/general/Assert.h"
#include "framework/general/EnumValues.h"
#include "framework/general/RandomGenerator.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace Tech::General {

/// The one shared random source, seeded from the run's random seed, so a fixed seed
/// replays a whole run. Not safe for use from two threads at once.
class Rand {
public:
    /// In [0, 2147483647).
    static int32_t NextInt();
    /// In [0, maxExclusive); 0 for 0. A negative bound is an error.
    static int32_t NextInt(int32_t maxExclusive);
    /// minInclusive plus a draw below the difference; minInclusive when they are equal.
    static int32_t NextInt(int32_t minInclusive, int32_t maxExclusive);
    /// The real in [0, 1) rounded to single precision, so 1.0 itself can come out.
    static float NextFloat();
    static float NextFloat(float maxExclusive) { return NextFloat() * maxExclusive; }
    static float NextFloat(float minInclusive, float maxExclusive) {
        return NextFloat(maxExclusive - minInclusive) + minInclusive;
    }
    static bool NextBool(float chance = 0.5f) { return NextFloat() < chance; }

    template <class T>
    static const T& RandomItem(const std::vector<T>& items) {
        return items.at(CheckedIndex(items.size()));
    }
    /// A uniform pick among the items left once each exclusion has removed one equal item.
    template <class T>
    static T RandomItem(std::span<const T> items, const std::vector<T>& exclude) {
        auto allowed = WithoutEach(items, exclude);
        Assert::True(!allowed.empty(), "No items in allowedItems collection");
        return allowed[Index(allowed.size())];
    }
    template <class T>
    static T RandomItem(const std::vector<T>& items, const std::vector<T>& exclude) {
        return RandomItem(std::span<const T>(items), exclude);
    }
    /// The array form of exclusions: an empty remainder is an index error, not an assertion.
    template <class T>
    static T RandomItemExcept(std::span<const T> items, std::span<const T> exclude) {
        auto allowed = WithoutEach(items, exclude);
        return allowed.at(CheckedIndex(allowed.size()));
    }
    /// min(count, items) distinct picks (by occurrence), in the order drawn.
    template <class T>
    static std::vector<T> RandomItems(std::span<const T> items, int count) {
        std::vector<T> result;
        int n = std::min<int>(count, static_cast<int>(items.size()));
        for (int i = 0; i < n; ++i)
            result.push_back(RandomItem(items, result));
        return result;
    }
    template <class T>
    static std::vector<T> RandomItems(const std::vector<T>& items, int count) {
        return RandomItems(std::span<const T>(items), count);
    }
    /// As RandomItems over the distinct items not in `exclude`: duplicates collapse first.
    template <class T>
    static std::vector<T> RandomItems(std::span<const T> items, int count, const std::vector<T>& exclude) {
        std::vector<T> distinct;
        for (const auto& item : items)
            if (std::find(distinct.begin(), distinct.end(), item) == distinct.end() &&
                std::find(exclude.begin(), exclude.end(), item) == exclude.end())
                distinct.push_back(item);
        return RandomItems(std::span<const T>(distinct), count);
    }
    template <class T>
    static std::vector<T> RandomItems(const std::vector<T>& items, int count, const std::vector<T>& exclude) {
        return RandomItems(std::span<const T>(items), count, exclude);
    }

    /// Picks as RandomItem, then removes the first equal element.
    template <class T>
    static T PopRandom(std::vector<T>& items) {
        T pick = RandomItem(items);
        items.erase(std::find(items.begin(), items.end(), pick));
        return pick;
    }

    template <class E>
    static E RandomEnumVal(const std::vector<E>& exclude = {}) {
        return RandomItem(EnumValues<E>(), exclude);
    }

    /// Shuffles in place: one draw per element with bounds n, n - 1, ..., 1.
    template <class T>
    static void RandomizeOrder(std::vector<T>& list) {
        std::vector<T> work = std::move(list);
        list.clear();
        while (!work.empty()) {
            auto at = Index(work.size());
            list.push_back(work[at]);
            work.erase(std::find(work.begin(), work.end(), work[at]));
        }
    }
    /// A shuffled copy: each index gets a random key and the indices are stably sorted by it.
    template <class T>
    static std::vector<T> ToRandomizedOrder(std::span<const T> list) {
        std::vector<std::pair<int32_t, size_t>> keys;
        keys.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            keys.emplace_back(NextInt(), i);
        // Sorting the (key, index) pairs keeps equal keys in index order: a stable sort by key.
        std::sort(keys.begin(), keys.end());
        std::vector<T> result;
        result.reserve(list.size());
        for (const auto& key : keys)
            result.push_back(list[key.second]);
        return result;
    }
    template <class T>
    static std::vector<T> ToRandomizedOrder(const std::vector<T>& list) {
        return ToRandomizedOrder(std::span<const T>(list));
    }

    /// The shared generator itself, for code that needs raw draws.
    static RandomGenerator& Generator();

private:
    static size_t Index(size_t count) { return Generator().Below(static_cast<uint32_t>(count)); }
    /// A draw below `count`, or an index error for an empty collection.
    static size_t CheckedIndex(size_t count) {
        if (count == 0)
            throw Engine::InvalidArgumentError(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        return Index(count);
    }
    template <class T, class Exclude>
    static std::vector<T> WithoutEach(std::span<const T> items, const Exclude& exclude) {
        std::vector<T> allowed(items.begin(), items.end());
        for (const auto& excluded : exclude) {
            auto found = std::find(allowed.begin(), allowed.end(), excluded);
            if (found != allowed.end())
                allowed.erase(found);
        }
        return allowed;
    }
};

} // namespace Tech::General
