/*
 * Keeps one record per collector in a vector searched by actor identity, which suits the handful
 * of racers. The records hold their actors weakly, so a record can outlive its actor.
 */
#include "activities/mushroom/MushroomGameState.h"

#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomActivitySettings.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"

#include "engine/core/Errors.h"

namespace Client::Activities::MushroomCollector {

MushroomCollectorState::MushroomCollectorState(Physicals::Actor& actor) : Actor(&actor) {}

// Resets only the controller's pace and prop animation; MushroomCount and KnockDownTime are left
// alone.
void MushroomCollectorState::DropAllMushrooms() {
    auto actor = Actor.Lock();
    if (!actor)
        return;
    if (auto* controller = actor->GetActorController()) {
        controller->DefaultJourneySpeed = Physicals::JourneySpeed::Best;
        controller->SetAnimFloat("Prop", 0);
        controller->SetSpeedMultiplier(MushroomActivitySettings::RunSpeed);
    }
}

MushroomActivityGameState::MushroomActivityGameState(MushroomActivity& activity) : Activity(&activity) {}

void MushroomActivityGameState::AddUser(Physicals::Actor& actor) {
    for (auto& state : _mushroomCollectorStates)
        if (state.Actor.Get() == &actor) {
            // Overwriting in place keeps the collector's position in the order while its count,
            // stun and bed start afresh.
            state = MushroomCollectorState(actor);
            return;
        }
    // Growing the vector may move the records, so pointers from UserStates and references from
    // GetUserState must not be kept across this call.
    _mushroomCollectorStates.emplace_back(actor);
}

bool MushroomActivityGameState::HasUserState(const Physicals::Actor& actor) const {
    for (auto& state : _mushroomCollectorStates)
        if (state.Actor.Get() == &actor)
            return true;
    return false;
}

// Check with HasUserState first where the actor may be unknown.
MushroomCollectorState& MushroomActivityGameState::GetUserState(const Physicals::Actor& actor) {
    for (auto& state : _mushroomCollectorStates)
        if (state.Actor.Get() == &actor)
            return state;
    throw Engine::InvalidOperationError("No collector state for " + actor.ActorName);
}

// Actors that are gone are left out, so an index here need not match one in UserStates.
std::vector<Engine::Ref<Physicals::Actor>> MushroomActivityGameState::Students() const {
    std::vector<Engine::Ref<Physicals::Actor>> students;
    for (auto& state : _mushroomCollectorStates)
        if (auto actor = state.Actor.Lock())
            students.push_back(actor);
    return students;
}

std::vector<MushroomCollectorState*> MushroomActivityGameState::UserStates() {
    std::vector<MushroomCollectorState*> states;
    for (auto& state : _mushroomCollectorStates)
        states.push_back(&state);
    return states;
}

} // namespace Client::Activities::MushroomCollector
