/*
 * Builds the launcher requirements for the storybook, which demand zero learning elements and mark
 * it as a non-learning activity, and registers the game under the name storybook.
 */
#include "activities/storybook/StorybookGame.h"

namespace Client::Activities::Storybook {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> StorybookGame::Requirements() {
    auto requirements = Engine::New<Entities::ActivityLauncher::RequirementCollection>();
    requirements->MinimumLearningElements = 0;
    requirements->NonLearningElementActivity = true;
    return requirements;
}

} // namespace Client::Activities::Storybook

WRENFOLD_GAME(storybook, Client::Activities::Storybook::StorybookGame)
