#include "activities/SimpleWordListActivityConfiguration.h"

#include "activities/Requirements.h"

namespace Client::Entities::ActivityLauncher {

Engine::Ref<RequirementCollection> SimpleWordListActivityConfiguration::GetRequirements() const {
    auto requirements = Engine::New<RequirementCollection>();
    requirements->Filters->push_back(Requirements::RequireExclusion::Default());
    requirements->Filters->push_back(Requirements::RequireLearningCategory::Both());
    requirements->MinimumLearningElements = MinimumLearningElements();
    return requirements;
}

} // namespace Client::Entities::ActivityLauncher
