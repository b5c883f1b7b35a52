/*
 * Builds the content requirements of word games as a fresh collection of filters with a minimum
 * count. The two word-game helpers differ only in the categories they pass to the shared builder,
 * and the configuration class feeds the minimum its subclass names into the helper for read and
 * heard words.
 */
#include "activities/SimpleWordListActivityConfiguration.h"

#include "activities/Requirements.h"

namespace Client::Entities::ActivityLauncher {

Engine::Ref<RequirementCollection>
UnexcludedWordRequirements(int32_t minimum,
                           const std::vector<Orvane::Wrenfold::Shared::LearningCategory>& categories) {
    auto requirements = Engine::New<RequirementCollection>();
    requirements->Filters->push_back(Requirements::RequireExclusion::Default());
    // With no categories named, no category filter is added, so the exclusion filter alone
    // decides.
    if (!categories.empty())
        requirements->Filters->push_back(Engine::New<Requirements::RequireLearningCategory>(categories));
    requirements->MinimumLearningElements = minimum;
    return requirements;
}

Engine::Ref<RequirementCollection> WordGameRequirements(int32_t minimum) {
    using Orvane::Wrenfold::Shared::LearningCategory;
    return UnexcludedWordRequirements(
        minimum, {LearningCategory::ReadUnderstandWord, LearningCategory::ListenUnderstandWord});
}

Engine::Ref<RequirementCollection> ReadWordGameRequirements(int32_t minimum) {
    return UnexcludedWordRequirements(minimum,
                                      {Orvane::Wrenfold::Shared::LearningCategory::ReadUnderstandWord});
}

Engine::Ref<RequirementCollection> SimpleWordListActivityConfiguration::GetRequirements() const {
    return WordGameRequirements(MinimumLearningElements());
}

} // namespace Client::Entities::ActivityLauncher
