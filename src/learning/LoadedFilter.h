#pragma once

#include "learning/LearningElement.h"

#include "framework/flow/Flow.h"

#include <memory>
#include <span>
#include <vector>

namespace GameWorld::Learning::Core::Services {

using Elements::LearningElementRef;

/// A filter whose answer may arrive in a later frame.
class LoadedFilter : public Engine::Object {
public:
    /// A future that receives the answer.
    Engine::Ref<Tech::Flow::Future<bool>> IsValid(const LearningElementRef& element);
    /// The elements that pass, in order of arrival: answers given at once keep input order.
    Engine::Ref<Tech::Flow::Future<std::vector<LearningElementRef>>>
    Filter(std::span<const LearningElementRef> elements);

protected:
    /// Must eventually set the future.
    virtual Tech::Flow::Routine InternalIsValid(Engine::Ref<Tech::Flow::Future<bool>> future,
                                                LearningElementRef element) = 0;
};

using LoadedFilterList = std::vector<Engine::Ref<LoadedFilter>>;

/// Passes when every filter of its list passes; the answers are awaited together.
class CombinedLoadedFilter : public LoadedFilter {
public:
    /// Shares the list.
    explicit CombinedLoadedFilter(std::shared_ptr<LoadedFilterList> filters) : _filters(std::move(filters)) {}
    explicit CombinedLoadedFilter(std::span<const Engine::Ref<LoadedFilter>> filters)
        : _filters(std::make_shared<LoadedFilterList>(filters.begin(), filters.end())) {}
    std::string ToString() const override;

protected:
    Tech::Flow::Routine InternalIsValid(Engine::Ref<Tech::Flow::Future<bool>> future,
                                        LearningElementRef element) override;

private:
    std::shared_ptr<LoadedFilterList> _filters;
};

} // namespace GameWorld::Learning::Core::Services
