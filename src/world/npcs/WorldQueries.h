#pragma once

#include <functional>

namespace Client::Physicals {

class Actor;
class NPC;

/// What the characters ask of parts of the game built above them. Each part answers by
/// setting its query when it starts; an unset query answers no.
struct WorldQueries {
    /// Whether a tick-and-cross prompt is open.
    static std::function<bool()>& PromptOpen();
    /// Whether the character has an activity to offer (its prompt belongs to a story thread).
    static std::function<bool(const NPC&)>& NpcHasActivity();
    /// Collects or opens a reward object lying by the actor; true when there was one.
    static std::function<bool(Actor&)>& CollectRewardNear();
    /// Whether the level-up celebration is running.
    static std::function<bool()>& CelebrationRunning();
    /// Whether the area's interactive world is in an interaction.
    static std::function<bool()>& InteractiveWorldBusy();

    static bool Ask(const std::function<bool()>& query) { return query && query(); }
};

} // namespace Client::Physicals
