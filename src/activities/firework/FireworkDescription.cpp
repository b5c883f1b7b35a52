#include "activities/firework/FireworkDescription.h"

#include "activities/Requirements.h"

namespace Client::Activities::Firework {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> FireworkDescription::Requirements() {
    namespace Launcher = Entities::ActivityLauncher;
    auto requirements = Engine::New<Launcher::RequirementCollection>();
    // The content is gaps with their questions, whatever else the curriculum marks for the game.
    requirements->Filters->push_back(Engine::New<Launcher::Requirements::RequiresClozeStructureGroup>());
    requirements->Filters->push_back(Launcher::Requirements::RequireExclusion::Default());
    requirements->Filters->push_back(Launcher::Requirements::RequireLearningCategory::Both());
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

} // namespace Client::Activities::Firework

WRENFOLD_GAME(firework, Client::Activities::Firework::FireworkDescription)
