#include "activities/balloonpop/BalloonPopGame.h"

#include "activities/RequirementCollection.h"
#include "activities/Requirements.h"

namespace Client::Activities::Activities2D::BalloonPop {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> BalloonPopGame::Requirements() {
    namespace Launcher = Entities::ActivityLauncher;
    using Orvane::Wrenfold::Shared::LearningCategory;
    auto requirements = Engine::New<Launcher::RequirementCollection>();
    requirements->Filters->push_back(Launcher::Requirements::RequireExclusion::Default());
    requirements->Filters->push_back(
        Engine::New<Launcher::Requirements::RequireLearningCategory>(std::vector<LearningCategory>{
            LearningCategory::ReadUnderstandWord, LearningCategory::ListenUnderstandWord}));
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

} // namespace Client::Activities::Activities2D::BalloonPop

WRENFOLD_GAME(balloonpop, Client::Activities::Activities2D::BalloonPop::BalloonPopGame)
