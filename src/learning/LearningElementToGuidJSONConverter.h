#pragma once

#include "learning/LearningElementCollection.h"
#include "learning/LearningJourneyAdaptiveLearningContext.h"

#include <nlohmann/json_fwd.hpp>

namespace Client::CurriculumJsonConverters {

/// Keeps a learning element in JSON as the short text "{category number} | {document id}",
/// and finds the element again in a collection when read.
class LearningElementToGuidJSONConverter {
public:
    static bool CanConvert(const std::type_info& type);
    static void WriteJson(nlohmann::json& out,
                          const GameWorld::Learning::Core::Elements::ILearningElement& element);
    /// None for text of another shape, an unknown category or an element the collection lacks.
    static GameWorld::Learning::Core::Elements::LearningElementRef
    ReadJson(const nlohmann::json& in, const GameWorld::Learning::Core::ILearningElementRetriever& retriever);
    /// The same over the element retriever of the context's model; none without a model.
    static GameWorld::Learning::Core::Elements::LearningElementRef
    ReadJson(const nlohmann::json& in,
             const ClientProgression::LearningJourneyAdaptiveLearningContext& context);
};

} // namespace Client::CurriculumJsonConverters
