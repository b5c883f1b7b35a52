/*
 * Builds the word requirement of motion match from MinimumLearningElements, so the minimum is
 * changed in the header alone, and hands the game to WRENFOLD_GAME under the name motionmatch.
 */
#include "activities/motionmatch/MotionMatchGame.h"
#include "activities/SimpleWordListActivityConfiguration.h"

#include "activities/RequirementCollection.h"
#include "activities/Requirements.h"

namespace Client::Activities::DigitalActivities::MotionMatch {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> MotionMatchGame::Requirements() {
    return Entities::ActivityLauncher::UnexcludedWordRequirements(MinimumLearningElements);
}

} // namespace Client::Activities::DigitalActivities::MotionMatch

WRENFOLD_GAME(motionmatch, Client::Activities::DigitalActivities::MotionMatch::MotionMatchGame)
