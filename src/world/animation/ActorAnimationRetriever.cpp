/*
 * Maps a dialogue actor to the static animation table of its controller and unpacks such a table
 * into plain lists. A caller gets a table from the actor first and then hands it to either list
 * function; nothing is remembered between calls. An actor without a table, or a table without
 * parameters, ends in an exception rather than an empty result.
 */
#include "world/animation/ActorAnimationRetriever.h"

#include "animations/Activities/Monster/Physicals/GremlinAC.h"
#include "animations/World/Physicals/Actors/Bat/BatController.h"
#include "animations/World/Physicals/Actors/Bulldog/BulldogController.h"
#include "animations/World/Physicals/Actors/Mole/MoleController.h"
#include "animations/World/Physicals/Actors/Monkey/MonkeyController.h"
#include "animations/World/Physicals/Actors/Otter/OtterController.h"
#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"
#include "animations/World/Physicals/Actors/Robot/RobotAnimController.h"
#include "animations/World/Physicals/Actors/Squirrel/SquirrelController.h"
#include "animations/World/Physicals/Actors/Stork/StorkController.h"

#include "engine/core/Errors.h"

#include <string>

namespace Client::Reflection {

using Stories::ActorNames;
namespace Actors = Animations::World::Physicals::Actors;

// Explicit cases come first and the range test in the default branch takes the rest, so the result
// rests on the numeric order of the enum. A new actor placed between Player and Mel gets the
// student table unless it has a case of its own.
const AnimationTable& ActorAnimationRetriever::FromActor(ActorNames actor) {
    switch (actor) {
    case ActorNames::Mole: return Actors::Mole::MoleController::MoleControllerAnimations::Table();
    case ActorNames::Squirrel:
        return Actors::Squirrel::SquirrelController::SquirrelControllerAnimations::Table();
    case ActorNames::Bulldog: return Actors::Bulldog::BulldogController::BulldogControllerAnimations::Table();
    case ActorNames::Robot: return Actors::Robot::RobotAnimController::RobotAnimControllerAnimations::Table();
    case ActorNames::Otter: return Actors::Otter::OtterController::OtterControllerAnimations::Table();
    case ActorNames::Gremlin:
        return Animations::Activities::Monster::Physicals::GremlinAC::GremlinACAnimations::Table();
    case ActorNames::Bat: return Actors::Bat::BatController::BatControllerAnimations::Table();
    case ActorNames::Stork: return Actors::Stork::StorkController::StorkControllerAnimations::Table();
    case ActorNames::Monkey: return Actors::Monkey::MonkeyController::MonkeyControllerAnimations::Table();
    // Leaves the switch for the throw below. Without these cases both actors would reach the range
    // test, and would get the student table if their numbers lay inside it.
    case ActorNames::Alien:
    case ActorNames::Fox: break;
    default:
        // The player, the classmates and the grown-ups are all children of one rig.
        if (int(actor) >= int(ActorNames::Player) && int(actor) <= int(ActorNames::Mel))
            return Actors::Player::StudentAnimController::StudentAnimControllerAnimations::Table();
    }
    throw Engine::InvalidArgumentError(
        "Specified argument was out of the range of valid values. (Parameter 'actor') "
        "Actual value was " +
        std::to_string(int(actor)) + ".");
}

// Entry i of the result is the handle of member i, and a table without members gives an empty
// list. The pointers are copied, not the animations, so the list owns nothing.
std::vector<const Animation*> ActorAnimationRetriever::GetAnimations(const AnimationTable& table) {
    std::vector<const Animation*> handles;
    handles.reserve(table.Members.size());
    for (const AnimationMember& member : table.Members)
        handles.push_back(member.Handle);
    return handles;
}

std::vector<std::string_view> ActorAnimationRetriever::GetParameters(const AnimationTable& table) {
    // A missing parameter list differs from an empty one: the first throws, the second comes back
    // as an empty vector.
    if (!table.Parameters)
        throw Engine::InvalidOperationError(std::string(table.FullName) + " has no parameter class");
    return *table.Parameters;
}

} // namespace Client::Reflection
