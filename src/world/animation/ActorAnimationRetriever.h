#pragma once

#include "app/animation/Animation.h"
#include "world/data/ActorNames.h"

#include <string_view>
#include <vector>

namespace Client::Reflection {

/// Which animator table belongs to a dialogue actor, and what a table holds: the states that
/// a dialogue line may ask its speaker to play and the parameters it may set.
class ActorAnimationRetriever {
public:
    /// Fails for an actor with no animator of its own (the alien, the fox) or out of range.
    static const AnimationTable& FromActor(Stories::ActorNames actor);
    /// The table's own handles in member order, never the inherited "Default" and "Dialogue".
    static std::vector<const Animation*> GetAnimations(const AnimationTable& table);
    /// The table's own parameter names; fails for a table without a parameter class.
    static std::vector<std::string_view> GetParameters(const AnimationTable& table);

    template <class Table>
    static std::vector<const Animation*> GetAnimations() {
        return GetAnimations(Table::Table());
    }
    template <class Table>
    static std::vector<std::string_view> GetParameters() {
        return GetParameters(Table::Table());
    }
};

} // namespace Client::Reflection
