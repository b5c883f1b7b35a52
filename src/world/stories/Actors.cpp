/*
 * Holds the fixed character tables and turns characters into names and names into characters. The
 * tables overlap, so a character added to one may belong in others too: NamedStudentNames, for
 * example, draws all six of its entries from the two student tables.
 */
#include "world/stories/Actors.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"

#include <string>

namespace Client::Stories {

using enum ActorNames;

// Gremlin, Alien and Fox appear here but not in NpcNames.
const std::vector<ActorNames> Actors::NonHumanNames{Mole,  Squirrel, Bulldog, Robot, Otter, Gremlin,
                                                    Alien, Fox,      Bat,     Stork, Monkey};
const std::array<ActorNames, 12> Actors::NpcNames{Headmaster, Gardener, MathTeacher, PuzzleMaster,
                                                  Mole,       Squirrel, Bulldog,     Robot,
                                                  Otter,      Bat,      Stork,       Monkey};
const std::array<ActorNames, 9> Actors::NpcStudentMaleNames{Alex, Dan, Tom, Nick, Tony, Ben, Sam, Bill, Kim};
const std::array<ActorNames, 8> Actors::NpcStudentFemaleNames{Pat, May, Ann, Grace, Anna, Lucy, Sue, Jill};
const std::array<ActorNames, 6> Actors::NamedStudentNames{Tom, Ann, Sam, Kim, Dan, Jill};

// Gives 17 names: positions 0 to 8 are the male table and 9 to 16 the female one, so position 9 is
// Pat. Adding a male name shifts every female position.
std::vector<ActorNames> Actors::NpcStudentNames() {
    std::vector<ActorNames> names(NpcStudentMaleNames.begin(), NpcStudentMaleNames.end());
    names.insert(names.end(), NpcStudentFemaleNames.begin(), NpcStudentFemaleNames.end());
    return names;
}

// Throws rather than returning a default, so a misspelt name in data shows up at once.
ActorNames Actors::NameFromString(std::string_view name) {
    if (auto value = Engine::TryParseEnum<ActorNames>(name, true))
        return *value;
    throw Engine::InvalidOperationError(std::string(name) + " does not exist!");
}

// The views point at string literals, so they stay valid after the call.
std::string_view Actors::CharacterName(ActorNames actor) {
    switch (actor) {
    case Mole: return "Milton";
    case Squirrel: return "Sally";
    case Bulldog: return "Bud";
    case Robot: return "Rusty";
    case Otter: return "Olly";
    case Bat: return "Bart";
    case Stork: return "Stella";
    case Monkey: return "Empire";
    default: return {};
    }
}

} // namespace Client::Stories
