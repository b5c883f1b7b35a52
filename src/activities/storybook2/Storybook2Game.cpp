#include "activities/storybook2/Storybook2Game.h"

namespace Client::Activities::Storybook2 {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Storybook2Game::Requirements() {
    auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
    requirements->MinimumLearningElements = 0;
    requirements->NonLearningElementActivity = true;
    return requirements;
}

} // namespace Client::Activities::Storybook2

WRENFOLD_GAME(storybook2, Client::Activities::Storybook2::Storybook2Game)
