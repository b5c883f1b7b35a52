#pragma once

#include "framework/general/RandomGenerator.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/OrderedMap.h"

#include <algorithm>
#include <cfloat>
#include <optional>
#include <string>
#include <vector>

namespace Tech::General {

template <class T, class Items>
void AddRange(std::vector<T>& collection, const Items& items) {
    for (const auto& item : items)
        collection.push_back(item);
}

/// Removes one element equal to each item (the first one); absent items are ignored.
template <class T, class Items>
void RemoveRange(std::vector<T>& collection, const Items& items) {
    for (const auto& item : items) {
        auto found = std::find(collection.begin(), collection.end(), item);
        if (found != collection.end())
            collection.erase(found);
    }
}

template <class T>
std::vector<T> Concat(const std::vector<T>& sequence, const T& item) {
    std::vector<T> result(sequence);
    result.push_back(item);
    return result;
}

/// Set equality: order and repetition are ignored.
template <class A, class B>
bool ContainsAllElements(const A& first, const B& second) {
    auto missingFrom = [](const auto& from, const auto& in) {
        return std::any_of(from.begin(), from.end(),
                           [&](const auto& x) { return std::find(in.begin(), in.end(), x) == in.end(); });
    };
    return !missingFrom(first, second) && !missingFrom(second, first);
}

/// Every choice of k elements by position, each in input order, grouped by the position of
/// the last element: for a, b, c, d and 2: ab, ac, bc, ad, bd, cd.
template <class T>
std::vector<std::vector<T>> DifferentCombinations(const std::vector<T>& elements, int k) {
    if (k == 0)
        return {{}};
    std::vector<std::vector<T>> result;
    if (k < 0)
        return result;
    for (size_t i = 0; i < elements.size(); ++i) {
        std::vector<T> before(elements.begin(), elements.begin() + static_cast<ptrdiff_t>(i));
        for (auto& combination : DifferentCombinations(before, k - 1)) {
            combination.push_back(elements[i]);
            result.push_back(std::move(combination));
        }
    }
    return result;
}

/// The text form of a list element: a missing object gives an empty text, enumeration
/// values their member names.
template <class T>
std::string ElementText(const T& value) {
    if constexpr (requires { value == nullptr; })
        if (value == nullptr)
            return std::string();
    if constexpr (requires { value->ToString(); })
        return value->ToString();
    else
        return Engine::ToText(value);
}

template <class Sequence>
std::string JoinString(const Sequence& objects, std::string_view delimiter = " ") {
    std::string result;
    bool first = true;
    for (const auto& item : objects) {
        if (!first)
            result += delimiter;
        first = false;
        result += ElementText(item);
    }
    return result;
}

/// The element with the greatest key; ties go to the first. A key at the lowest finite
/// value, -infinity or NaN never wins, and an empty sequence gives a default element.
template <class Sequence, class Key>
auto MaxBy(const Sequence& sequence, Key key) {
    using T = std::decay_t<decltype(*std::begin(sequence))>;
    T best{};
    float bestKey = -FLT_MAX;
    for (const auto& element : sequence) {
        float k = static_cast<float>(key(element));
        if (k > bestKey) {
            best = element;
            bestKey = k;
        }
    }
    return best;
}
template <class Sequence, class Key>
auto MinBy(const Sequence& sequence, Key key) {
    return MaxBy(sequence, [&](const auto& element) { return -static_cast<float>(key(element)); });
}

template <class Sequence>
bool NotAny(const Sequence& sequence) {
    return std::begin(sequence) == std::end(sequence);
}
template <class Sequence, class Predicate>
bool NotAny(const Sequence& sequence, Predicate predicate) {
    return std::none_of(std::begin(sequence), std::end(sequence), predicate);
}
template <class Sequence>
bool NullOrEmpty(const Sequence* sequence) {
    return sequence == nullptr || NotAny(*sequence);
}

/// One element with probability proportional to its weight, drawn from a generator of its
/// own (not the shared source); none when the weights run out first.
template <class T, class Weight>
std::optional<T> RandomElementByWeight(const std::vector<T>& sequence, Weight weightSelector) {
    double sum = 0;
    for (const auto& element : sequence)
        sum += weightSelector(element);
    float total = static_cast<float>(sum);
    float threshold = total * static_cast<float>(RandomGenerator::Fresh().NextDouble());
    float running = 0;
    for (const auto& element : sequence) {
        running += static_cast<float>(weightSelector(element));
        if (running >= threshold)
            return element;
    }
    return std::nullopt;
}

template <class Sequence, class Action>
void ForEach(const Sequence& sequence, Action action) {
    for (const auto& element : sequence)
        action(element);
}

/// The elements that are not a U (missing ones included), in order: over Ref or raw pointers.
template <class U, class Sequence>
auto NotOfType(const Sequence& sequence) {
    std::vector<std::decay_t<decltype(*std::begin(sequence))>> result;
    for (const auto& element : sequence)
        if (!element || !dynamic_cast<const U*>(&*element))
            result.push_back(element);
    return result;
}

template <class T>
void RemoveLast(std::vector<T>& list) {
    if (list.empty())
        throw Engine::InvalidOperationError("list has no items to remove");
    list.pop_back();
}
/// Removes the last element equal to `item`, if any.
template <class T>
void RemoveLast(std::vector<T>& list, const T& item) {
    auto found = std::find(list.rbegin(), list.rend(), item);
    if (found != list.rend())
        list.erase(std::next(found).base());
}

/// The first element with a given key wins; later ones are skipped without computing values.
template <class Sequence, class KeyGetter, class ValueGetter>
auto ToDictionarySafe(const Sequence& source, KeyGetter keyGetter, ValueGetter valueGetter) {
    using T = std::decay_t<decltype(*std::begin(source))>;
    using K = std::decay_t<decltype(keyGetter(std::declval<const T&>()))>;
    using V = std::decay_t<decltype(valueGetter(std::declval<const T&>()))>;
    Engine::OrderedMap<K, V> result;
    for (const auto& element : source) {
        K key = keyGetter(element);
        if (!result.Contains(key))
            result.Insert(key, valueGetter(element));
    }
    return result;
}

template <class T>
std::vector<T> ToReversed(const std::vector<T>& collection) {
    return std::vector<T>(collection.rbegin(), collection.rend());
}

} // namespace Tech::General
