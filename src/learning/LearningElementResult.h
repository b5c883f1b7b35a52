#pragma once

#include "learning/LearningElement.h"

namespace GameWorld::Learning::Core {

/// One element of the session and how many right answers it received in it.
struct LearningElementResult {
    LearningElementResult(Elements::LearningElementRef learningElement, int32_t result)
        : LearningElement(std::move(learningElement)), Result(result) {}

    Elements::LearningElementRef LearningElement;
    int32_t Result;

    /// The element's text, " | Result: " and the count.
    std::string ToString() const {
        return (LearningElement ? LearningElement->ToString() : std::string("null")) +
               " | Result: " + std::to_string(Result);
    }
};

} // namespace GameWorld::Learning::Core
