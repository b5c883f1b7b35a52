/*
 * Hands the live video to the game macro as livevideo, with a new, empty collection from each
 * Requirements call.
 */
#include "activities/livevideo/LiveVideoGame.h"

namespace Client::Activities::LiveVideo {

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> LiveVideoGame::Requirements() {
    return Engine::New<Entities::ActivityLauncher::RequirementCollection>();
}

} // namespace Client::Activities::LiveVideo

WRENFOLD_GAME(livevideo, Client::Activities::LiveVideo::LiveVideoGame)
