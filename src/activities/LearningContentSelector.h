#pragma once

#include "activities/RequirementCollection.h"

#include "learning/AdaptiveLearning.h"

#include <optional>

namespace Client::Entities::ActivityLauncher {

using GameWorld::Learning::Core::IAdaptiveLearning;
using GameWorld::Learning::Core::Elements::LearningElementRef;
using Orvane::Curriculum::Data::DocumentID;
using Orvane::Curriculum::Data::VexelActivityType;

/// Chooses the elements one activity teaches: for each category the first elements in the
/// model's order that pass the requirements, kept only when exactly the minimum was found;
/// of those groups the one the child knows least, a tie going to the later category.
class LearningContentSelector {
public:
    struct Instructions {
        Engine::Ref<RequirementCollection> Requirements;
        FilterRef Filter;
        std::optional<VexelActivityType> ActivityType;
        GameWorld::Learning::Core::SorterList AdditionalSorters;
        std::string ToString() const;
    };

    explicit LearningContentSelector(Engine::Ref<IAdaptiveLearning> adaptiveLearning)
        : _adaptiveLearning(std::move(adaptiveLearning)) {}

    std::vector<LearningElementRef>
    SelectLearningContent(const Engine::Ref<RequirementCollection>& requirements,
                          VexelActivityType activityType) const;
    /// A present, non-empty list keeps only those identities; an empty one restricts nothing.
    std::vector<LearningElementRef>
    SelectLearningContent(const Engine::Ref<RequirementCollection>& requirements,
                          const std::optional<std::vector<DocumentID>>& ids,
                          std::optional<VexelActivityType> activityType) const;
    /// A present list keeps only its elements, so an empty one lets nothing through.
    std::vector<LearningElementRef>
    SelectLearningContent(const Engine::Ref<RequirementCollection>& requirements,
                          std::shared_ptr<const std::vector<LearningElementRef>> elements,
                          std::optional<VexelActivityType> activityType) const;
    std::vector<LearningElementRef> SelectLearningContent(const Instructions& instructions) const;

private:
    Engine::Ref<IAdaptiveLearning> _adaptiveLearning;
};

} // namespace Client::Entities::ActivityLauncher
