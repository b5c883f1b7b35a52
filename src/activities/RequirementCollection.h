#pragma once

#include "learning/LearningElementFilter.h"

#include <memory>
#include <vector>

namespace Client::Entities::ActivityLauncher {

using GameWorld::Learning::Core::Services::FilterRef;
using GameWorld::Learning::Core::Services::LearningElementFilter;

/// The marker of everything an activity can require of its content.
class IRequirement : public Engine::Object {};

/// A requirement that restricts content by a test of each element.
class ILearningElementFilterRequirement : public IRequirement {
public:
    /// A new filter on every call.
    virtual FilterRef CreateFilter() const = 0;
};

using RequirementRef = Engine::Ref<ILearningElementFilterRequirement>;

/// What content an activity can use: how many elements one category must supply, whether it
/// uses none at all, and the requirements that all apply together.
class RequirementCollection : public Engine::Object {
public:
    bool NonLearningElementActivity = false;
    int MinimumLearningElements = 8;
    std::shared_ptr<std::vector<RequirementRef>> Filters = std::make_shared<std::vector<RequirementRef>>();

    /// A new combined filter over the requirements' new filters, in list order.
    Engine::Ref<GameWorld::Learning::Core::Services::CombinedFilter> CreateFilter() const;
    std::string ToString() const override;
};

} // namespace Client::Entities::ActivityLauncher
