#pragma once

#include "world/data/ActorNames.h"

#include <array>
#include <string_view>
#include <vector>

namespace Client::Stories {

/// Fixed groups of characters that scenes are peopled from. Callers pick by position and at
/// random, so the order of each table is part of its content.
class Actors {
public:
    static const std::vector<ActorNames> NonHumanNames;
    static const std::array<ActorNames, 12> NpcNames;
    static const std::array<ActorNames, 9> NpcStudentMaleNames;
    static const std::array<ActorNames, 8> NpcStudentFemaleNames;
    static const std::array<ActorNames, 6> NamedStudentNames;

    /// The boys followed by the girls, as a new list each time.
    static std::vector<ActorNames> NpcStudentNames();
    /// The value of that name, letters compared without regard to case; an unknown name is an
    /// invalid operation.
    static ActorNames NameFromString(std::string_view name);
    /// The name the character goes by in the world ("Bud" for the bulldog); empty for roles and
    /// for characters that have none.
    static std::string_view CharacterName(ActorNames actor);
};

} // namespace Client::Stories
