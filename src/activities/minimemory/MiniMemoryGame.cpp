#include "activities/minimemory/MiniMemoryGame.h"

#include "activities/RequirementCollection.h"
#include "activities/Requirements.h"

namespace Client::Activities::DigitalActivities::MiniMemory {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> MiniMemoryGame::Requirements() {
    namespace Launcher = Entities::ActivityLauncher;
    auto requirements = Engine::New<Launcher::RequirementCollection>();
    requirements->Filters->push_back(Launcher::Requirements::RequireExclusion::Default());
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

} // namespace Client::Activities::DigitalActivities::MiniMemory

WRENFOLD_GAME(minimemory, Client::Activities::DigitalActivities::MiniMemory::MiniMemoryGame)
