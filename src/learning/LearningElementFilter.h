#pragma once

#include "learning/LearningElement.h"

#include "curriculum/utility/CurriculumFilters.h"

#include <memory>
#include <span>
#include <vector>

namespace GameWorld::Learning::Core::Services {

using Elements::ILearningElement;
using Elements::LearningElementRef;

/// A predicate over learning elements; made afresh for every selection.
class LearningElementFilter : public Engine::Object {
public:
    /// The elements that pass, in input order.
    virtual std::vector<LearningElementRef> Filter(std::span<const LearningElementRef> elements) const;
    virtual bool IsValid(const ILearningElement& element) const = 0;
};

using FilterRef = Engine::Ref<LearningElementFilter>;
using FilterList = std::vector<FilterRef>;

/// Passes the items that the curriculum filter set allows for one activity type.
class ActivityTypeFilter : public LearningElementFilter {
public:
    ActivityTypeFilter(std::shared_ptr<const Orvane::Curriculum::Data::Utility::CurriculumFilterHashSet> set,
                       Orvane::Curriculum::Data::VexelActivityType activityType)
        : _set(std::move(set)), _activityType(activityType) {}
    bool IsValid(const ILearningElement& element) const override;
    std::string ToString() const override { return Engine::FullTypeName(typeid(*this)); }

protected:
    ActivityTypeFilter() = default;

private:
    std::shared_ptr<const Orvane::Curriculum::Data::Utility::CurriculumFilterHashSet> _set;
    Orvane::Curriculum::Data::VexelActivityType _activityType{};
};

/// The activity-type filter of a model without a filter set: passes everything.
class AlwaysTrueActivityTypeFilter : public ActivityTypeFilter {
public:
    AlwaysTrueActivityTypeFilter() = default;
    bool IsValid(const ILearningElement&) const override { return true; }
};

/// Every filter of its list must pass, tested in order; an empty list passes everything.
class CombinedFilter : public LearningElementFilter {
public:
    /// Shares the list: filters added to it later, here or by its owner, apply too.
    explicit CombinedFilter(std::shared_ptr<FilterList> filters) : _filters(std::move(filters)) {}
    explicit CombinedFilter(std::span<const FilterRef> filters)
        : _filters(std::make_shared<FilterList>(filters.begin(), filters.end())) {}

    void AddFilter(FilterRef filter) { _filters->push_back(std::move(filter)); }
    bool IsValid(const ILearningElement& element) const override;
    std::string ToString() const override;

private:
    std::shared_ptr<FilterList> _filters;
};

/// Passes elements below the mastery threshold.
class NonMasteredOnlyFilter : public LearningElementFilter {
public:
    bool IsValid(const ILearningElement& element) const override { return !element.Mastery().IsMastered(); }
    std::string ToString() const override { return "NonMasteredOnlyFilter"; }
};

class DummyFilter : public LearningElementFilter {
public:
    bool IsValid(const ILearningElement&) const override { return true; }
    std::string ToString() const override { return "DummyFilter"; }
};

} // namespace GameWorld::Learning::Core::Services
