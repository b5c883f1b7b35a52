#pragma once

#include "world/data/AreaNames.h"
#include "world/data/RuntimeObjects.h"

#include <boost/describe/enum.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Client::Screens::WorldMap {

/// The fourteen places of the world map.
enum class Place : int32_t {
    World_School = 0,
    World_Garden = 1,
    World_Farm = 2,
    World_Treehouse = 3,
    World_FencedMushroom = 4,
    World_CaveFront = 5,
    Bedroom = 6,
    FormalGarden = 7,
    MusicHall = 8,
    Kitchen = 9,
    Observatory = 10,
    Pond = 11,
    RobotStation = 12,
    OrvaneMart = 13,
};
BOOST_DESCRIBE_ENUM(Place, World_School, World_Garden, World_Farm, World_Treehouse, World_FencedMushroom,
                    World_CaveFront, Bedroom, FormalGarden, MusicHall, Kitchen, Observatory, Pond,
                    RobotStation, OrvaneMart)
inline constexpr int32_t PlaceCount = 14;

/// A place of the map and which of its landmarks.
struct Location {
    Place Where;
    int32_t Index = 0;
    bool operator==(const Location&) const = default;
};

/// What ties a place of the map to the world: its area, where the avatar lands and the trigger
/// volume that marks it inside a bigger area.
class WorldMapLocation {
public:
    struct LocationData {
        Areas::AreaNames AreaName;
        Engine::Ref<EditorWorldData::RuntimeObject> DestinationObject;
        std::optional<std::string> ColliderSceneNodeName;
    };
    using Table = std::vector<std::pair<Place, std::vector<LocationData>>>;

    /// Every place in the order it was listed, which the current-location search follows.
    static const Table& Mapper();
    /// The entry of a location, or none when the table lacks it.
    static const LocationData* Find(Location location);
    /// The trigger volume of the area data named so, or none.
    static Engine::Ref<EditorWorldData::RuntimeObject> Volume(Areas::AreaNames area, const std::string& name);
    /// Whether a point lies inside a placed box (its position, rotation and scale).
    static bool Contains(const EditorWorldData::RuntimeObject& box, glm::vec3 point);
};

} // namespace Client::Screens::WorldMap
