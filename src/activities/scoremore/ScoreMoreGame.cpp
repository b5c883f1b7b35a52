/*
 * Passes the game's struct to the registration macro and builds its requirements, setting only the
 * minimum of three learning elements and leaving the collection's other fields at their defaults.
 */
#include "activities/scoremore/ScoreMoreGame.h"

#include "activities/RequirementCollection.h"

namespace Client::Activities::DigitalActivities::ScoreMore {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> ScoreMoreGame::Requirements() {
    auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

} // namespace Client::Activities::DigitalActivities::ScoreMore

WRENFOLD_GAME(scoremore, Client::Activities::DigitalActivities::ScoreMore::ScoreMoreGame)
