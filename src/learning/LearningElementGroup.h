#pragma once

#include "learning/LearningElement.h"

#include <span>
#include <vector>

namespace GameWorld::Learning::Core::Elements {

/// The elements of one category chosen together for an activity, with their average mastery.
class LearningElementGroup : public Engine::Object {
public:
    explicit LearningElementGroup(LearningCategory category) : _category(category) {}

    LearningCategory Category() const noexcept { return _category; }
    const std::vector<LearningElementRef>& LearningElements() const noexcept { return _learningElements; }
    float AverageMastery = 0;

    /// Refuses (with an assertion failure, adding nothing) an element of another category.
    void Add(const LearningElementRef& element);
    /// Adds each element as the single Add does, and computes the average once, at the end.
    void Add(std::span<const LearningElementRef> elements);
    void CalculateAverageMastery();
    std::string ToString() const override;

private:
    LearningCategory _category;
    std::vector<LearningElementRef> _learningElements;
    bool _suspendMasteryCalculation = false;
};

struct LearningElementExtensions {
    /// The mean mastery percentage; 0 for no elements.
    static float AverageMastery(std::span<const LearningElementRef> elements);
};

} // namespace GameWorld::Learning::Core::Elements
