#pragma once

#include "learning/LearningElement.h"

#include "services/accounts/LearningData.h"

namespace GameWorld::Learning::Core::Services {

using Elements::ILearningElement;
using Elements::LearningCategory;
using Elements::LearningElementRef;
using Tech::Fernwick::IAdaptiveLearningDataStore;
using Tech::Fernwick::LearningElementRawData;

/// One registered answer for one element: the record a store saves (the element's identity as
/// text, its category and the flag), with the element it was registered for.
struct RegisteredResult : Tech::Fernwick::RegisteredResult {
    RegisteredResult(LearningElementRef learningElement, bool success)
        : Tech::Fernwick::RegisteredResult{learningElement->ElementID().ToString(),
                                           learningElement->Category(), success},
          LearningElement(std::move(learningElement)) {}

    LearningElementRef LearningElement;
};

} // namespace GameWorld::Learning::Core::Services

namespace GameWorld::Learning::Core::Services::Results {

/// The store that keeps nothing: every element starts at 0 points and nothing outlives the run.
class DummyAdaptiveLearningDataStore : public IAdaptiveLearningDataStore {
public:
    DummyAdaptiveLearningDataStore() : IAdaptiveLearningDataStore("DummyAdaptiveLearningDataStore") {}

    Tech::Flow::Routine SaveResult(Tech::Fernwick::RegisteredResult, bool) override { co_return; }
    Tech::Flow::Routine Initialise() override { co_return; }
    std::vector<LearningElementRawData> GetAll() const override { return {}; }
    std::optional<LearningElementRawData> Get(const std::string&, LearningCategory) const override {
        return std::nullopt;
    }
};

} // namespace GameWorld::Learning::Core::Services::Results
