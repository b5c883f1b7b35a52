/*
 * Turns a finished run into its reported result and registers the game as memorymatch.
 */
#include "activities/memorymatch/MemoryMatchGame.h"

namespace Client::Activities::Activities2D::MemoryMatch {

ActivityEnd MemoryMatchGame::End(const MemoryMatchActivity& loop) {
    if (ActivityHost::IsClassroomMode())
        return {};
    // On a board worth 5 coins, two wrong pairs give 3 out of 6.
    const auto [coins, outOf] = loop.Board().GetResult(loop.AnswerCounts().Wrong);
    return {true, ActivityResult{coins, false, outOf}};
}

} // namespace Client::Activities::Activities2D::MemoryMatch

WRENFOLD_GAME(memorymatch, Client::Activities::Activities2D::MemoryMatch::MemoryMatchGame)
