#pragma once

#include "learning/LearningElementIterator.h"
#include "learning/LearningElementResultRegistrar.h"

#include <memory>
#include <optional>

namespace GameWorld::Learning::Core {

using Orvane::Curriculum::Data::VexelActivityType;
using Orvane::Curriculum::Data::Utility::CurriculumFilterHashSet;
using Services::IAdaptiveLearningDataStore;
using Services::LearningElementMasteryChecker;
using Services::LearningElementResultRegistrar;

/// The learning model's operations: content choice, iterators and the model's parts. Content
/// is chosen deterministically: what passes the level lock and the caller's filter, least
/// mastered first, ties broken by the model's further sort keys.
class IAdaptiveLearning : public Engine::Object {
public:
    const Engine::Ref<IAdaptiveLearningDataStore>& GetDataStore() const noexcept { return _dataStore; }
    /// Over the model's curriculum filter set; one that passes everything when it has none.
    Engine::Ref<Services::ActivityTypeFilter> CreateActivityTypeFilter(VexelActivityType activityType) const;
    /// Every element passing the internal filter and `filter`, in the order of the sorting chain.
    std::vector<LearningElementRef> GetAllLearningElements(const FilterRef& filter) const;
    std::vector<LearningElementRef> GetAllLearningElementsUnfiltered() const {
        return LearningElements->GetAllUnfiltered();
    }

    /// The first element over T of Next<T>(1, filter); throws InvalidOperationError when none qualifies.
    template <class T>
    ILearningElementOf<T> Next(const FilterRef& filter) const {
        auto found = Next<T>(1, filter);
        if (found.empty())
            throw Engine::InvalidOperationError("No learning element qualifies for the filter " +
                                                (filter ? filter->ToString() : std::string("(none)")));
        return found.front();
    }
    /// The first `count` elements over T that pass the level lock and the filter, least mastered
    /// first; fewer when fewer qualify.
    template <class T>
    std::vector<ILearningElementOf<T>> Next(int count, const FilterRef& filter) const {
        auto iterator =
            Engine::New<LearningElementIterator<T>>(*LearningElements, InitialSorters, SorterList(), filter);
        auto found = iterator->Next(count);
        if constexpr (std::is_same_v<T, Elements::IProgressionElement>) {
            std::vector<ILearningElementOf<T>> typed;
            for (const auto& element : found)
                typed.emplace_back(element);
            return typed;
        } else {
            return found;
        }
    }
    template <class T>
    std::vector<ILearningElementOf<T>> Next(int count, std::span<const FilterRef> filters) const {
        return Next<T>(count, FilterRef(Engine::New<Services::CombinedFilter>(filters)));
    }

    Engine::Ref<LearningElementIterator<>> CreateLearningElementIterator(const FilterRef& filter,
                                                                         SorterList additionalSorters) const;
    const Engine::Ref<LearningElementMasteryChecker>& GetMasteryChecker() const noexcept {
        return MasteryChecker;
    }
    const ILearningElementRetriever& GetLearningElementRetriever() const noexcept {
        return *LearningElements;
    }
    const Engine::Ref<LearningElementResultRegistrar>& GetResultRegistrar() const noexcept {
        return _resultRegistrar;
    }
    void SetInternalFilter(FilterRef internalFilter) {
        LearningElements->SetInternalFilter(std::move(internalFilter));
    }

    Engine::Ref<LearningElementCollection> LearningElements;
    Engine::Ref<LearningElementMasteryChecker> MasteryChecker;
    SorterList InitialSorters;

protected:
    IAdaptiveLearning(Engine::Ref<IAdaptiveLearningDataStore> dataStore,
                      std::shared_ptr<const CurriculumFilterHashSet> filterSet);

    virtual bool ForLearningJourney() const { return false; }
    /// One element for the item and category, typed by the item's class, with the store's points.
    LearningElementRef ToLearningElement(const Elements::Objects::ProgressionElementRef& element,
                                         LearningCategory category) const;
    int32_t GetLearningElementPoints(const Elements::IProgressionElement& element,
                                     LearningCategory category) const;
    /// The last steps of construction, once the collection and sorters exist.
    void Complete(Engine::Ref<LearningElementCollection> collection, SorterList sorters);

private:
    Engine::Ref<LearningElementResultRegistrar> _resultRegistrar;
    Engine::Ref<IAdaptiveLearningDataStore> _dataStore;
    std::shared_ptr<const CurriculumFilterHashSet> _curriculumFilterHashSet;
};

/// A learning model built from curriculum data of type TData. The store must have finished
/// its Initialise: elements read their starting points when the model is built.
template <class TData>
class AdaptiveLearning : public IAdaptiveLearning {
protected:
    AdaptiveLearning(TData data, Engine::Ref<IAdaptiveLearningDataStore> dataStore,
                     std::shared_ptr<const CurriculumFilterHashSet> filterSet)
        : IAdaptiveLearning(std::move(dataStore), std::move(filterSet)), _data(std::move(data)) {}

    virtual SorterList CreateInitialSorters(const TData& data) = 0;
    virtual Engine::Ref<LearningElementCollection> CreateLearningElementCollection(const TData& data) = 0;

    /// The makers are virtual, so the model is built once the most derived class exists.
    void OnConstructed() override {
        auto collection = CreateLearningElementCollection(*_data);
        LearningElements = collection;
        auto sorters = CreateInitialSorters(*_data);
        _data.reset();
        Complete(std::move(collection), std::move(sorters));
    }

private:
    std::optional<TData> _data;
};

} // namespace GameWorld::Learning::Core
