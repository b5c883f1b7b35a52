/*
 * Turns an activity's list of requirements into one combined filter and a readable text, and
 * builds the preset for activities without learning elements.
 */
#include "activities/RequirementCollection.h"

namespace Client::Entities::ActivityLauncher {

Engine::Ref<RequirementCollection> RequirementCollection::NoLearningElements() {
    auto requirements = Engine::New<RequirementCollection>();
    // Replaces the field's default of 8, which such an activity could not meet.
    requirements->MinimumLearningElements = 0;
    requirements->NonLearningElementActivity = true;
    return requirements;
}

Engine::Ref<GameWorld::Learning::Core::Services::CombinedFilter> RequirementCollection::CreateFilter() const {
    GameWorld::Learning::Core::Services::FilterList filters;
    // A null list is treated like an empty one. The filter list is built anew here, so
    // requirements added later do not reach a filter already made.
    if (Filters)
        for (const auto& requirement : *Filters)
            filters.push_back(requirement->CreateFilter());
    return Engine::New<GameWorld::Learning::Core::Services::CombinedFilter>(
        std::make_shared<GameWorld::Learning::Core::Services::FilterList>(std::move(filters)));
}

std::string RequirementCollection::ToString() const {
    std::string text = "RequirementCollection(Filters: ";
    if (!Filters) {
        text += "null";
    } else {
        for (size_t i = 0; i < Filters->size(); ++i)
            text += (i ? ", " : "") + (*Filters)[i]->ToString();
    }
    return text + ")";
}

} // namespace Client::Entities::ActivityLauncher
