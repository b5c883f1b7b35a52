#include "activities/SimpleWordListActivityConfiguration.h"

#include "activities/Requirements.h"

namespace Client::Entities::ActivityLauncher {

Engine::Ref<RequirementCollection> WordGameRequirements(int32_t minimum) {
    auto requirements = Engine::New<RequirementCollection>();
    requirements->Filters->push_back(Requirements::RequireExclusion::Default());
    requirements->Filters->push_back(Requirements::RequireLearningCategory::Both());
    requirements->MinimumLearningElements = minimum;
    return requirements;
}

Engine::Ref<RequirementCollection> SimpleWordListActivityConfiguration::GetRequirements() const {
    return WordGameRequirements(MinimumLearningElements());
}

} // namespace Client::Entities::ActivityLauncher
