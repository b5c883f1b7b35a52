/*
 * Supplies the fishing game's requirement of at least six words and registers the game under the
 * name fishing.
 */
#include "activities/fishing/FishingGame.h"

namespace Client::Activities::Fishing {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> FishingGame::Requirements() {
    auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

} // namespace Client::Activities::Fishing

WRENFOLD_GAME(fishing, Client::Activities::Fishing::FishingGame)
