/*
 * Registers mini memory as a game and asks for as many unexcluded words as MinimumLearningElements
 * says, so the requirement and the declared minimum cannot drift apart.
 */
#include "activities/minimemory/MiniMemoryGame.h"
#include "activities/SimpleWordListActivityConfiguration.h"

#include "activities/RequirementCollection.h"
#include "activities/Requirements.h"

namespace Client::Activities::DigitalActivities::MiniMemory {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> MiniMemoryGame::Requirements() {
    return Entities::ActivityLauncher::UnexcludedWordRequirements(MinimumLearningElements);
}

} // namespace Client::Activities::DigitalActivities::MiniMemory

WRENFOLD_GAME(minimemory, Client::Activities::DigitalActivities::MiniMemory::MiniMemoryGame)
