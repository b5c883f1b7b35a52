#pragma once

#include "learning/LearningElement.h"

#include "services/accounts/LearningData.h"

namespace GameWorld::Learning::Core::Services {

using Elements::ILearningElement;
using Elements::LearningCategory;
using Elements::LearningElementRef;
using Tech::Fernwick::IAdaptiveLearningDataStore;
using Tech::Fernwick::LearningElementRawData;

/// One registered answer for one element.
struct RegisteredResult {
    RegisteredResult(LearningElementRef learningElement, bool success)
        : LearningElement(std::move(learningElement)), Success(success) {}

    LearningElementRef LearningElement;
    bool Success;

    /// The element's identity as text, its category and the flag: the record a store saves.
    Tech::Fernwick::RegisteredResult Deconstruct() const {
        return {LearningElement->ElementID().ToString(), LearningElement->Category(), Success};
    }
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
