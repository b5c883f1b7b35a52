/*
 * Registers tricky cards under its game name and sets which words a run needs before it can be
 * launched.
 */
#include "activities/trickycards/TrickyCardsGame.h"
#include "activities/SimpleWordListActivityConfiguration.h"

#include "activities/RequirementCollection.h"
#include "activities/Requirements.h"

namespace Client::Activities::DigitalActivities::TrickyCards {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> TrickyCardsGame::Requirements() {
    // Three words are the least that fill a round: RoundsFor(3) is 3 / 3 = 1.
    return Entities::ActivityLauncher::UnexcludedWordRequirements(
        MinimumLearningElements, {Orvane::Wrenfold::Shared::LearningCategory::ListenUnderstandWord});
}

} // namespace Client::Activities::DigitalActivities::TrickyCards

WRENFOLD_GAME(trickycards, Client::Activities::DigitalActivities::TrickyCards::TrickyCardsGame)
