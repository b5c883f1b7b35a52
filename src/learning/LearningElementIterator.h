#pragma once

#include "learning/AdaptiveLearningSorter.h"
#include "learning/LearningElementCollection.h"

#include "framework/general/SmallUtilities.h"

#include <optional>
#include <type_traits>

namespace GameWorld::Learning::Core {

using Services::Sorting::OrderedLearningElements;
using Services::Sorting::SorterList;

/// Walks elements in sorted order and hands out the next ones that pass its filter.
/// E is LearningElementRef or an ILearningElementOf<T>.
template <class E>
class LearningElementIteratorBase : public Engine::Object {
public:
    const FilterRef& Filter() const noexcept { return _filter; }
    /// No element passed the filter when the iterator started.
    bool IsInvalid() const noexcept { return _isInvalid; }
    bool Complete() const noexcept { return _complete; }

    /// The next element, or an empty one once complete.
    E Next() {
        E current = _position < _walk.size() ? _walk[_position] : E();
        Advance();
        return current;
    }
    /// Up to count elements: Next() count times, the empty results dropped.
    std::vector<E> Next(int count) {
        std::vector<E> result;
        for (int i = 0; i < count; ++i)
            if (E element = Next(); element)
                result.push_back(std::move(element));
        return result;
    }
    /// Starts again, sorting anew, so points changed since then change the order.
    void Reset() {
        _complete = false;
        _isInvalid = false;
        Start();
    }

protected:
    LearningElementIteratorBase(OrderedLearningElements<E> elements, SorterList additionalSorters,
                                FilterRef filter)
        : _filter(std::move(filter)), _elements(std::move(elements)),
          _additionalSorters(std::move(additionalSorters)) {
        Start();
    }

private:
    void Start() {
        {
            Orvane::Tech::General::PerformanceMeasure measure("LearningElementIterator.Start");
            // Only what passes the filter now is sorted; each step still asks the filter, so
            // an element that stops passing before it is reached is skipped.
            auto passing =
                _filter ? _elements.Where([this](const E& e) { return _filter->IsValid(*e); }) : _elements;
            _walk = Services::Sorting::AdaptiveLearningSorterExtensions::SortLearningElements(
                        std::move(passing), _additionalSorters)
                        .ToList();
        }
        // Positioned before the first element; the first advance moves onto the first that passes.
        _position = SIZE_MAX;
        Advance();
        if (_complete)
            _isInvalid = true;
    }
    void Advance() {
        if (_complete)
            return;
        while (true) {
            _position = _position == SIZE_MAX ? 0 : _position + 1;
            if (_position >= _walk.size()) {
                _complete = true;
                return;
            }
            if (!_filter || _filter->IsValid(*_walk[_position]))
                return;
        }
    }

    FilterRef _filter;
    bool _isInvalid = false;
    bool _complete = false;
    OrderedLearningElements<E> _elements;
    SorterList _additionalSorters;
    std::vector<E> _walk;
    size_t _position = SIZE_MAX;
};

template <class T>
using IteratorElement = std::conditional_t<std::is_same_v<T, Elements::IProgressionElement>,
                                           LearningElementRef, ILearningElementOf<T>>;

/// Walks the collection's elements over T that pass its internal filter; the default walks
/// every element.
template <class T = Elements::IProgressionElement>
class LearningElementIterator : public LearningElementIteratorBase<IteratorElement<T>> {
    using E = IteratorElement<T>;
    using Base = LearningElementIteratorBase<E>;

public:
    /// Walks the elements in collection order, sorted only by the additional sorters.
    LearningElementIterator(const LearningElementCollection& collection, SorterList additionalSorters,
                            FilterRef filter)
        : Base(OrderedLearningElements<E>(GetLearningElements(collection), {}), std::move(additionalSorters),
               std::move(filter)) {}
    /// Walks the elements sorted by the initial sorters, ties broken by the additional ones.
    LearningElementIterator(const LearningElementCollection& collection, const SorterList& initialSorters,
                            SorterList additionalSorters, FilterRef filter)
        : Base(Services::Sorting::AdaptiveLearningSorterExtensions::SortLearningElements(
                   GetLearningElements(collection), initialSorters),
               std::move(additionalSorters), std::move(filter)) {}

    static std::vector<E> GetLearningElements(const LearningElementCollection& collection) {
        if constexpr (std::is_same_v<E, LearningElementRef>)
            return collection.GetAll(FilterRef());
        else
            return collection.template GetAll<T>(FilterRef());
    }
};

} // namespace GameWorld::Learning::Core
