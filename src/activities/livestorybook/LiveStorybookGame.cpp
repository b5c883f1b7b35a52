/*
 * Hands the live storybook to the game macro as livestorybook, with a new, empty collection from
 * each Requirements call.
 */
#include "activities/livestorybook/LiveStorybookGame.h"

namespace Client::Activities::LiveStorybook {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> LiveStorybookGame::Requirements() {
    return Engine::New<Entities::ActivityLauncher::RequirementCollection>();
}

} // namespace Client::Activities::LiveStorybook

WRENFOLD_GAME(livestorybook, Client::Activities::LiveStorybook::LiveStorybookGame)
