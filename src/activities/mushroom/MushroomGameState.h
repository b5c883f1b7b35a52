#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace Client::Physicals {
class Actor;
}

namespace Client::Activities::MushroomCollector {

class MushroomActivity;

/// One collector's round state: its total, its remaining stun and the bed it was sent to.
struct MushroomCollectorState {
    explicit MushroomCollectorState(Physicals::Actor& actor);

    Engine::Weak<Physicals::Actor> Actor;
    /// The value of what the collector has picked in this game.
    int32_t MushroomCount = 0;
    /// Milliseconds of knock-down stun still to come; above 0 while it lasts.
    float KnockDownTime = 0;
    /// The bed a classmate was sent to this round; the child's stays 0.
    int32_t SelectedIndex = 0;

    /// What a bomb's blast does to the collector: nothing in hand any more, running speed again.
    void DropAllMushrooms();
};

/// The collectors of one race, which holds it: the child first, then the classmates in their
/// order.
class MushroomActivityGameState {
public:
    explicit MushroomActivityGameState(MushroomActivity& activity);

    Engine::Weak<MushroomActivity> Activity;

    /// Adds the collector, replacing an earlier record of it.
    void AddUser(Physicals::Actor& actor);
    /// The race's record of the collector; throws for one that is not in the race.
    MushroomCollectorState& GetUserState(const Physicals::Actor& actor);
    bool HasUserState(const Physicals::Actor& actor) const;
    std::vector<Engine::Ref<Physicals::Actor>> Students() const;
    std::vector<MushroomCollectorState*> UserStates();

private:
    std::vector<MushroomCollectorState> _mushroomCollectorStates;
};

} // namespace Client::Activities::MushroomCollector
