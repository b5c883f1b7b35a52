/*
 * Asks for at least five words of the listening and understanding category that are not excluded,
 * and hands the game's configuration to WRENFOLD_GAME under the name racetofind.
 */
#include "activities/racetofind/RaceToFindGame.h"
#include "activities/SimpleWordListActivityConfiguration.h"

#include "activities/RequirementCollection.h"
#include "activities/Requirements.h"

namespace Client::Activities::Activities2D::RaceToFind {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> RaceToFindGame::Requirements() {
    return Entities::ActivityLauncher::UnexcludedWordRequirements(
        MinimumLearningElements, {Orvane::Wrenfold::Shared::LearningCategory::ListenUnderstandWord});
}

} // namespace Client::Activities::Activities2D::RaceToFind

WRENFOLD_GAME(racetofind, Client::Activities::Activities2D::RaceToFind::RaceToFindGame)
