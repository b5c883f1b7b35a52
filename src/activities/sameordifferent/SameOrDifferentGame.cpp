/*
 * Hands the registration macro the game's struct, whose requirements are those of a word game with
 * at least MinimumLearningElements, which is three.
 */
#include "activities/sameordifferent/SameOrDifferentGame.h"

#include "activities/SimpleWordListActivityConfiguration.h"

namespace Client::Activities::Activities2D::SameOrDifferent {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> SameOrDifferentGame::Requirements() {
    return Entities::ActivityLauncher::ReadWordGameRequirements(MinimumLearningElements);
}

} // namespace Client::Activities::Activities2D::SameOrDifferent

WRENFOLD_GAME(sameordifferent, Client::Activities::Activities2D::SameOrDifferent::SameOrDifferentGame)
