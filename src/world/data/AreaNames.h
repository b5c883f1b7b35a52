#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

namespace Client::Areas {

/// Every area of the world. The values are stored and are not consecutive; the member names
/// are also the names of the areas' scenes and data classes.
enum class AreaNames : int32_t {
    Undefined = 0,
    World = 1,
    Bedroom = 2,
    Kitchen = 3,
    FishingHole = 4,
    Observatory = 5,
    Formal_Garden = 6,
    MusicRoom = 7,
    Observatory_Tower = 8,
    RobotStation = 9,
    Mushroom_World = 15,
    Mushroom_Greenhouse = 16,
    Mushroom_Barn = 17,
    Mushroom_Beach = 18,
    Mushroom_Cave = 19,
    Monster_Clouds = 20,
    Monster_Garden = 21,
    Monster_Kitchen = 22,
    Monster_Lake = 23,
    FishingHole_World = 40,
    FishingHole_Beach = 41,
    FishingHole_Cave = 42,
    FishingHole_IceLake = 43,
    OrvaneMartScene = 50,
};
BOOST_DESCRIBE_ENUM(AreaNames, Undefined, World, Bedroom, Kitchen, FishingHole, Observatory, Formal_Garden,
                    MusicRoom, Observatory_Tower, RobotStation, Mushroom_World, Mushroom_Greenhouse,
                    Mushroom_Barn, Mushroom_Beach, Mushroom_Cave, Monster_Clouds, Monster_Garden,
                    Monster_Kitchen, Monster_Lake, FishingHole_World, FishingHole_Beach, FishingHole_Cave,
                    FishingHole_IceLake, OrvaneMartScene)

/// The member name ("Formal_Garden"), or the number for a value that names no area.
std::string ToString(AreaNames area);

} // namespace Client::Areas
