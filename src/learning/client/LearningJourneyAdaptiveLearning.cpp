/*
 * Gives the journey's model its mastery order and its learning elements, which the converter makes
 * through this model's own ToLearningElement.
 */
#include "learning/client/LearningJourneyAdaptiveLearning.h"

#include "learning/client/DocumentsToLearningElementsConverter.h"

namespace Client::ClientProgression {

using namespace GameWorld::Learning::Core::Services::Sorting;

GameWorld::Learning::Core::SorterList
LearningJourneyAdaptiveLearning::CreateInitialSorters(const CurriculumData&) {
    // Kept in the field and left out of the returned list, so UsageCountSorter() has nothing to
    // give until this method has run.
    _usageCountSorter = Engine::New<SortByUsageCount>();
    return {Engine::New<SortByMastery>(SortMode::Ascending)};
}

Engine::Ref<GameWorld::Learning::Core::LearningElementCollection>
LearningJourneyAdaptiveLearning::CreateLearningElementCollection(const CurriculumData& data) {
    if (!data)
        throw Engine::InvalidArgumentError("A learning model needs a curriculum");
    return DocumentsToLearningElementsConverter::Convert(
        *data, [this](const auto& item, auto category) { return ToLearningElement(item, category); });
}

} // namespace Client::ClientProgression
