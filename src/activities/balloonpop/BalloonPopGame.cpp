/*
 * Asks the shared word-game requirements for at least MinimumLearningElements words, which is
 * three, and registers BalloonPopGame with the game registry under the name balloonpop.
 */
#include "activities/balloonpop/BalloonPopGame.h"
#include "activities/SimpleWordListActivityConfiguration.h"

#include "activities/RequirementCollection.h"
#include "activities/Requirements.h"

namespace Client::Activities::Activities2D::BalloonPop {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> BalloonPopGame::Requirements() {
    return Entities::ActivityLauncher::WordGameRequirements(MinimumLearningElements);
}

} // namespace Client::Activities::Activities2D::BalloonPop

WRENFOLD_GAME(balloonpop, Client::Activities::Activities2D::BalloonPop::BalloonPopGame)
