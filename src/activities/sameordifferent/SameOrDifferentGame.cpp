#include "activities/sameordifferent/SameOrDifferentGame.h"

#include "activities/RequirementCollection.h"
#include "activities/Requirements.h"

namespace Client::Activities::Activities2D::SameOrDifferent {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> SameOrDifferentGame::Requirements() {
    namespace Launcher = Entities::ActivityLauncher;
    auto requirements = Engine::New<Launcher::RequirementCollection>();
    requirements->Filters->push_back(Launcher::Requirements::RequireExclusion::Default());
    requirements->Filters->push_back(Engine::New<Launcher::Requirements::RequireLearningCategory>(
        Orvane::Wrenfold::Shared::LearningCategory::ReadUnderstandWord));
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

} // namespace Client::Activities::Activities2D::SameOrDifferent

WRENFOLD_GAME(sameordifferent, Client::Activities::Activities2D::SameOrDifferent::SameOrDifferentGame)
