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

Engine::Ref<RequirementCollection> ReadWordGameRequirements(int32_t minimum) {
    auto requirements = Engine::New<RequirementCollection>();
    requirements->Filters->push_back(Requirements::RequireExclusion::Default());
    requirements->Filters->push_back(Engine::New<Requirements::RequireLearningCategory>(
        Orvane::Wrenfold::Shared::LearningCategory::ReadUnderstandWord));
    requirements->MinimumLearningElements = minimum;
    return requirements;
}

Engine::Ref<RequirementCollection> SimpleWordListActivityConfiguration::GetRequirements() const {
    return WordGameRequirements(MinimumLearningElements());
}

} // namespace Client::Entities::ActivityLauncher
