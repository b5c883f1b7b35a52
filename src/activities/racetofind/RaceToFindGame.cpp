#include "activities/racetofind/RaceToFindGame.h"

#include "activities/RequirementCollection.h"
#include "activities/Requirements.h"

namespace Client::Activities::Activities2D::RaceToFind {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> RaceToFindGame::Requirements() {
    namespace Launcher = Entities::ActivityLauncher;
    auto requirements = Engine::New<Launcher::RequirementCollection>();
    requirements->Filters->push_back(Launcher::Requirements::RequireExclusion::Default());
    requirements->Filters->push_back(Engine::New<Launcher::Requirements::RequireLearningCategory>(
        Orvane::Wrenfold::Shared::LearningCategory::ListenUnderstandWord));
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

} // namespace Client::Activities::Activities2D::RaceToFind

WRENFOLD_GAME(racetofind, Client::Activities::Activities2D::RaceToFind::RaceToFindGame)
