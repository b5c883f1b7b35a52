/*
 * Builds the learning elements of a curriculum by handing the converter a callback into this
 * model's own ToLearningElement.
 */
#include "learning/client/GeneralAdaptiveLearning.h"

#include "learning/client/DocumentsToLearningElementsConverter.h"

namespace Client::ClientProgression {

Engine::Ref<GameWorld::Learning::Core::LearningElementCollection>
GeneralAdaptiveLearning::CreateLearningElementCollection(const CurriculumData& data) {
    // Checked first because the call below dereferences the curriculum.
    if (!data)
        throw Engine::InvalidArgumentError("A learning model needs a curriculum");
    return DocumentsToLearningElementsConverter::Convert(
        *data, [this](const auto& item, auto category) { return ToLearningElement(item, category); });
}

} // namespace Client::ClientProgression
