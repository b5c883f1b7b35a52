#pragma once

#include "learning/LearningElement.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

namespace GameWorld::Learning::Core::Services::Sorting {

using Elements::ILearningElement;
using Elements::LearningElementRef;

class IAdaptiveLearningSorter;
using SorterRef = Engine::Ref<const IAdaptiveLearningSorter>;
using SorterList = std::vector<Engine::Ref<IAdaptiveLearningSorter>>;

/// Elements in the order of a chain of sort keys, worked out afresh each time it is read, so
/// the points of that moment decide. Stable: elements equal under every key keep their order.
/// E is LearningElementRef or an ILearningElementOf<T>.
template <class E>
class OrderedLearningElements {
public:
    OrderedLearningElements(std::vector<E> source, std::vector<SorterRef> keys)
        : _source(std::move(source)), _keys(std::move(keys)) {}

    /// The elements sorted now.
    std::vector<E> ToList() const;
    /// The elements that pass, under the same keys: sorting fewer costs less, and a stable
    /// sort puts them in the order they would have had among all of them.
    template <class Pred>
    OrderedLearningElements Where(Pred&& passes) const {
        std::vector<E> kept;
        kept.reserve(_source.size());
        for (const auto& element : _source)
            if (passes(element))
                kept.push_back(element);
        return OrderedLearningElements(std::move(kept), _keys);
    }
    /// The same elements with a further key that only orders those equal under the earlier ones.
    OrderedLearningElements ThenBy(SorterRef key) const {
        auto keys = _keys;
        keys.push_back(std::move(key));
        return OrderedLearningElements(_source, std::move(keys));
    }

private:
    std::vector<E> _source;
    std::vector<SorterRef> _keys;
};

/// One sort key of the content order. Each key is a whole number, lower first.
class IAdaptiveLearningSorter : public Engine::Object {
public:
    virtual int64_t SortKey(const ILearningElement& element) const = 0;

    /// This sorter's key as the primary key.
    template <class E>
    OrderedLearningElements<E> Sort(std::vector<E> elements) const {
        return OrderedLearningElements<E>(std::move(elements), {SorterRef(this)});
    }
    /// This sorter's key as a further key.
    template <class E>
    OrderedLearningElements<E> Sort(const OrderedLearningElements<E>& ordered) const {
        return ordered.ThenBy(SorterRef(this));
    }
};

template <class E>
std::vector<E> OrderedLearningElements<E>::ToList() const {
    if (_keys.empty())
        return _source;
    // Each key is read once per element, not once per comparison.
    const size_t width = _keys.size();
    std::vector<int64_t> keys(_source.size() * width);
    for (size_t i = 0; i < _source.size(); ++i)
        for (size_t k = 0; k < width; ++k)
            keys[i * width + k] = _keys[k]->SortKey(*_source[i]);
    std::vector<size_t> order(_source.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // The input position breaks the last ties, which makes the sort stable.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < width; ++k) {
            int64_t left = keys[a * width + k], right = keys[b * width + k];
            if (left != right)
                return left < right;
        }
        return a < b;
    });
    std::vector<E> sorted;
    sorted.reserve(order.size());
    for (size_t index : order)
        sorted.push_back(_source[index]);
    return sorted;
}

struct AdaptiveLearningSorterExtensions {
    /// The first sorter gives the primary key and each further one breaks the remaining ties;
    /// with no sorters the elements keep their order.
    template <class E>
    static OrderedLearningElements<E> SortLearningElements(std::vector<E> elements,
                                                           const SorterList& sorters) {
        return SortLearningElements(OrderedLearningElements<E>(std::move(elements), {}), sorters);
    }
    template <class E>
    static OrderedLearningElements<E> SortLearningElements(OrderedLearningElements<E> ordered,
                                                           const SorterList& sorters) {
        for (const auto& sorter : sorters)
            ordered = sorter->Sort(ordered);
        return ordered;
    }
};

} // namespace GameWorld::Learning::Core::Services::Sorting
