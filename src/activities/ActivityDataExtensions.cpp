/*
 * Finds the running learning model's retriever, or null when it is not wanted, progression is not
 * initialised or there is no model; Convert then makes fresh elements.
 */
#include "activities/ActivityDataExtensions.h"

#include "learning/AdaptiveLearning.h"
#include "learning/Progression.h"

namespace Client::Activities::ActivityDataExtensions {

const ILearningElementRetriever* ModelRetriever(bool withRetriever) {
    // Initialisation is tested before Instance() is asked for anything.
    if (!withRetriever || !GameWorld::Core::Progression::IsInitialised())
        return nullptr;
    const auto& model = GameWorld::Core::Progression::Instance().AdaptiveLearning();
    return model ? &model->GetLearningElementRetriever() : nullptr;
}

} // namespace Client::Activities::ActivityDataExtensions
