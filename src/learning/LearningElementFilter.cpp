/*
 * Applies single-element predicates to lists, and joins several predicates into one that stops at
 * the first rejection.
 */
#include "learning/LearningElementFilter.h"

#include "framework/general/CollectionExtensions.h"

namespace GameWorld::Learning::Core::Services {

std::vector<LearningElementRef>
LearningElementFilter::Filter(std::span<const LearningElementRef> elements) const {
    std::vector<LearningElementRef> passed;
    for (const auto& element : elements)
        if (IsValid(*element))
            passed.push_back(element);
    return passed;
}

// Without a filter set nothing passes; AlwaysTrueActivityTypeFilter overrides this test for models
// that have none. The category plays no part, only the item's identity.
bool ActivityTypeFilter::IsValid(const ILearningElement& element) const {
    return _set && _set->Contains(_activityType, element.ElementID());
}

bool CombinedFilter::IsValid(const ILearningElement& element) const {
    // Reads the shared list on each call, so filters added since the last call count at once.
    for (const auto& filter : *_filters)
        if (!filter->IsValid(element))
            return false;
    return true;
}

std::string CombinedFilter::ToString() const {
    return "CombinedFilter(" + Tech::General::JoinString(*_filters, ", ") + ")";
}

} // namespace GameWorld::Learning::Core::Services
