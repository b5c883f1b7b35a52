/*
 * Moves the child into an area of the world and holds the calling routine until the arrival is
 * complete.
 */
#include "activities/common/WorldGameArea.h"

#include "world/areas/AreaManager.h"
#include "world/data/RuntimeObjects.h"

#include "framework/flow/Until.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Common {

namespace {
constexpr float LongestTravelSeconds = 30.0f;
}

// The spot is taken by reference and must live until the routine has called EnterArea; the strings
// are the routine's own copies.
Tech::Flow::Routine TakeTheChildTo(Areas::AreaNames area, const EditorWorldData::RuntimeObject& spot,
                                   std::string game, std::string place) {
    auto travel = Areas::AreaManager::EnterArea(area, spot, Areas::Transitions::TransitionType::CircleFade);
    if (!travel)
        throw Engine::InvalidOperationError(game + " could not take the child to " + place);
    co_yield travel;
    // The end of the travel alone does not count as arrival: the area must be current with no
    // transition running.
    co_yield Tech::Flow::Until(
        [area] { return Areas::AreaManager::CurrentAreaIs(area) && !Areas::AreaManager::InTransition(); },
        LongestTravelSeconds,
        [game, place] { throw Engine::InvalidOperationError(game + " waited in vain for " + place); });
}

} // namespace Client::Activities::Common
