/*
 * Keeps the average mastery of a group in step with its elements. Both ways of adding end in
 * CalculateAverageMastery, which stores the mean in AverageMastery. It is a snapshot, so points
 * that change later show only after another call.
 */
#include "learning/LearningElementGroup.h"

#include "framework/general/Assert.h"
#include "framework/general/CollectionExtensions.h"

#include "engine/core/Enum.h"

namespace GameWorld::Learning::Core::Elements {

void LearningElementGroup::Add(const LearningElementRef& element) {
    // The message arguments are built even when the check passes, so the null test on element is
    // needed there too.
    Tech::General::Assert::True(
        element && element->Category() == _category,
        "Incorrect learning element assigned to group, category expected: {0} received {1}",
        Engine::EnumName(_category), element ? element->ToString() : std::string());
    _learningElements.push_back(element);
    CalculateAverageMastery();
}

void LearningElementGroup::Add(std::span<const LearningElementRef> elements) {
    // While the flag is set each single Add skips the average. Ten elements added to an empty
    // group then cost 10 mastery readings instead of 1+2+...+10 = 55.
    _suspendMasteryCalculation = true;
    try {
        for (const auto& element : elements)
            Add(element);
    } catch (...) {
        // The elements before the refused one stay, so their average must be right too.
        _suspendMasteryCalculation = false;
        // Works only because the flag was cleared just before.
        CalculateAverageMastery();
        throw;
    }
    _suspendMasteryCalculation = false;
    CalculateAverageMastery();
}

void LearningElementGroup::CalculateAverageMastery() {
    if (!_suspendMasteryCalculation)
        AverageMastery = LearningElementExtensions::AverageMastery(_learningElements);
}

std::string LearningElementGroup::ToString() const {
    return Engine::Format(
        "LearningElementGroup[Category = {0}, AverageMastery = {1}, LearningElements = {2}]",
        Engine::EnumName(_category), AverageMastery, Tech::General::JoinString(_learningElements, ", "));
}

float LearningElementExtensions::AverageMastery(std::span<const LearningElementRef> elements) {
    // Without this, 0/0 would make the average NaN.
    if (elements.empty())
        return 0;
    float sum = 0;
    for (const auto& element : elements)
        sum += element->Mastery().GetMasteryPercentage();
    return sum / static_cast<float>(elements.size());
}

} // namespace GameWorld::Learning::Core::Elements
