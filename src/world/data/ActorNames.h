/*
 * Numbers the characters and describes the enum to Boost, so that code can go between a member and
 * its name. The names matter as much as the values: StudentManager keys its named students by them
 * and matches icons to actors through them.
 */
#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Client::Stories {

/// Every character that speaks, listens or takes part in a scene, the child's avatar included.
enum class ActorNames : int32_t {
    Mole = 0,
    Squirrel = 1,
    Bulldog = 2,
    Robot = 3,
    Otter = 4,
    Gremlin = 5,
    Alien = 6,
    Fox = 7,
    Bat = 8,
    Stork = 9,
    Monkey = 10,
    Player = 11,
    Classmate = 12,
    Student = 13,
    Headmaster = 14,
    Gardener = 15,
    MathTeacher = 16,
    PuzzleMaster = 17,
    Alex = 18,
    Dan = 19,
    Tom = 20,
    Nick = 21,
    Tony = 22,
    Pat = 23,
    Ben = 24,
    Sam = 25,
    Bill = 26,
    May = 27,
    Ann = 28,
    Grace = 29,
    Anna = 30,
    Lucy = 31,
    Kim = 32,
    Sue = 33,
    Jill = 34,
    Ted = 35,
    Mel = 36,
};
// Repeats the whole member list: a character added above must be added here too, or lookups
// through the description will miss it.
BOOST_DESCRIBE_ENUM(ActorNames, Mole, Squirrel, Bulldog, Robot, Otter, Gremlin, Alien, Fox, Bat, Stork,
                    Monkey, Player, Classmate, Student, Headmaster, Gardener, MathTeacher, PuzzleMaster, Alex,
                    Dan, Tom, Nick, Tony, Pat, Ben, Sam, Bill, May, Ann, Grace, Anna, Lucy, Kim, Sue, Jill,
                    Ted, Mel)

} // namespace Client::Stories
