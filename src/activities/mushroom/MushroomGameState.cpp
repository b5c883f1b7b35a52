#include "activities/mushroom/MushroomGameState.h"

#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomActivitySettings.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"

#include "engine/core/Errors.h"

namespace Client::Activities::MushroomCollector {

namespace {
MushroomActivityGameState*& Current() {
    static MushroomActivityGameState* current = nullptr;
    return current;
}
} // namespace

MushroomCollectorState::MushroomCollectorState(Physicals::Actor& actor) : Actor(&actor) {}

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

MushroomActivityGameState::MushroomActivityGameState(MushroomActivity& activity) : Activity(&activity) {
    Current() = this;
}

MushroomActivityGameState::~MushroomActivityGameState() { Destroy(); }

void MushroomActivityGameState::AddUser(Physicals::Actor& actor) {
    for (auto& state : _mushroomCollectorStates)
        if (state.Actor.Get() == &actor) {
            state = MushroomCollectorState(actor);
            return;
        }
    _mushroomCollectorStates.emplace_back(actor);
}

MushroomActivityGameState* MushroomActivityGameState::Instance() { return Current(); }

bool MushroomActivityGameState::HasUserState(const Physicals::Actor& actor) {
    if (auto* current = Current())
        for (auto& state : current->_mushroomCollectorStates)
            if (state.Actor.Get() == &actor)
                return true;
    return false;
}

MushroomCollectorState& MushroomActivityGameState::GetUserState(const Physicals::Actor& actor) {
    if (auto* current = Current())
        for (auto& state : current->_mushroomCollectorStates)
            if (state.Actor.Get() == &actor)
                return state;
    throw Engine::InvalidOperationError("No collector state for " + actor.ActorName);
}

std::vector<Engine::Ref<Physicals::Actor>> MushroomActivityGameState::Students() {
    std::vector<Engine::Ref<Physicals::Actor>> students;
    if (auto* current = Current())
        for (auto& state : current->_mushroomCollectorStates)
            if (auto actor = state.Actor.Lock())
                students.push_back(actor);
    return students;
}

std::vector<MushroomCollectorState*> MushroomActivityGameState::UserStates() {
    std::vector<MushroomCollectorState*> states;
    if (auto* current = Current())
        for (auto& state : current->_mushroomCollectorStates)
            states.push_back(&state);
    return states;
}

void MushroomActivityGameState::Destroy() {
    if (Current() == this)
        Current() = nullptr;
}

} // namespace Client::Activities::MushroomCollector
