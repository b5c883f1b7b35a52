#include "activities/trickycards/TrickyCardsGame.h"

#include "activities/RequirementCollection.h"
#include "activities/Requirements.h"

namespace Client::Activities::DigitalActivities::TrickyCards {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> TrickyCardsGame::Requirements() {
    namespace Launcher = Entities::ActivityLauncher;
    auto requirements = Engine::New<Launcher::RequirementCollection>();
    requirements->Filters->push_back(Launcher::Requirements::RequireExclusion::Default());
    requirements->Filters->push_back(Engine::New<Launcher::Requirements::RequireLearningCategory>(
        Orvane::Wrenfold::Shared::LearningCategory::ListenUnderstandWord));
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

} // namespace Client::Activities::DigitalActivities::TrickyCards

WRENFOLD_GAME(trickycards, Client::Activities::DigitalActivities::TrickyCards::TrickyCardsGame)
