/*
 * Ties the places on the map to objects in the game's areas. One table, built on first use, lists
 * for each place its landing objects and, for those in the World area, the name of a collider.
 * Find picks an entry by place and index, Volume turns a collider name into its object, and
 * Contains tests a point against such a box.
 */
#include "screens/worldmap/WorldMapLocation.h"

#include "AreaTables.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Client::Screens::WorldMap {

using Areas::AreaNames;
namespace G = Areas::Generated;

// The table is a function-local static: it is built once, on the first call, and the same
// reference is returned afterwards.
const WorldMapLocation::Table& WorldMapLocation::Mapper() {
    static const Table table = [] {
        const auto& world = G::WorldAreaData::Global::Get();
        // The landing objects come from different generated tables, so the parameter is generic
        // and is converted to a common Ref here. Places with an area of their own pass no
        // collider.
        auto entry = [](AreaNames area, auto object, std::optional<std::string> collider = std::nullopt) {
            return LocationData{area, Engine::Ref<EditorWorldData::RuntimeObject>(object),
                                std::move(collider)};
        };
        Table t;
        t.push_back({Place::Bedroom,
                     {entry(AreaNames::Bedroom, G::BedroomAreaData::Global::Get().GetOutOfBedPosition)}});
        t.push_back({Place::World_School,
                     {entry(AreaNames::World, G::WorldAreaData::Interactives::Get().FountainInteractive,
                            "map_quad_collider")}});
        t.push_back(
            {Place::MusicHall, {entry(AreaNames::World, world.MusicHallEntry, "map_music_collider")}});
        t.push_back({Place::RobotStation,
                     {entry(AreaNames::RobotStation,
                            G::RobotStationAreaData::Global::Get().WorldMapLandingSpots_RobotStation)}});
        t.push_back(
            {Place::FormalGarden,
             {entry(AreaNames::Formal_Garden, G::Formal_GardenAreaData::Global::Get().StorkHotspot_Player)}});
        t.push_back({Place::Kitchen,
                     {entry(AreaNames::Kitchen, G::KitchenAreaData::Global::Get().ChefHotspot_Player)}});
        t.push_back(
            {Place::World_CaveFront,
             {entry(AreaNames::World, world.WorldMapLandingSpots_CaveFront, "map_spellfighting_collider")}});
        t.push_back({Place::World_FencedMushroom,
                     {entry(AreaNames::World, world.WorldMapLandingSpots_FencedMushroomLawn,
                            "map_mushroom_collider")}});
        t.push_back(
            {Place::Pond,
             {entry(AreaNames::FishingHole, G::FishingHoleAreaData::Global::Get().TeacherHotspot_Player)}});
        const auto& observatory = G::ObservatoryAreaData::Global::Get();
        // The order gives the index: 0 lands at BatHotspot_Player and 1 at BatFirework_Player,
        // matching the map's building and rockets.
        t.push_back({Place::Observatory,
                     {entry(AreaNames::Observatory, observatory.BatHotspot_Player),
                      entry(AreaNames::Observatory, observatory.BatFirework_Player)}});
        const auto& garden = G::WorldAreaData::Garden::Get();
        t.push_back({Place::World_Treehouse,
                     {entry(AreaNames::World, garden.GardenHotspot_Player, "map_squirreltree_collider")}});
        t.push_back({Place::World_Garden,
                     {entry(AreaNames::World, garden.GlasshouseHotspot_Player, "map_garden_collider")}});
        t.push_back({Place::World_Farm,
                     {entry(AreaNames::World,
                            G::WorldAreaData::CountingSheepActivity::Get().CountingSheepHotSpot_Player,
                            "map_farm1_collider")}});
        t.push_back(
            {Place::OrvaneMart, {entry(AreaNames::World, world.OrvaneMartEntry, "map_orvanemart_collider")}});
        return t;
    }();
    return table;
}

// Returns a pointer into the static table, so it stays valid and must not be freed. It is null for
// a place without an entry and for an index out of range: Observatory with index 1 is found, with
// index 2 it is not.
const WorldMapLocation::LocationData* WorldMapLocation::Find(Location location) {
    for (const auto& [place, list] : Mapper())
        if (place == location.Where)
            return location.Index >= 0 && size_t(location.Index) < list.size() ? &list[size_t(location.Index)]
                                                                               : nullptr;
    return nullptr;
}

// Compares the name with a fixed list. A collider newly named in Mapper has to be added here too,
// or the result is null.
Engine::Ref<EditorWorldData::RuntimeObject> WorldMapLocation::Volume(AreaNames area,
                                                                     const std::string& name) {
    if (area != AreaNames::World)
        return nullptr;
    const auto& world = G::WorldAreaData::Global::Get();
    const std::pair<const char*, Engine::Ref<EditorWorldData::RuntimeObject>> volumes[] = {
        {"map_quad_collider", world.map_quad_collider},
        {"map_music_collider", world.map_music_collider},
        {"map_spellfighting_collider", world.map_spellfighting_collider},
        {"map_mushroom_collider", world.map_mushroom_collider},
        {"map_squirreltree_collider", world.map_squirreltree_collider},
        {"map_garden_collider", world.map_garden_collider},
        {"map_farm1_collider", world.map_farm1_collider},
        {"map_orvanemart_collider", world.map_orvanemart_collider},
    };
    for (const auto& [n, volume] : volumes)
        if (name == n)
            return volume;
    return nullptr;
}

// Tests a point against a box that may be rotated, by turning the offset from its centre into the
// box's own axes. Take a box at the origin with scale (4, 2, 2), turned 90 degrees about y, and
// the point (0, 0, 1.5): locally it becomes (-1.5, 0, 0), within the half size of 2, so it is
// inside.
bool WorldMapLocation::Contains(const EditorWorldData::RuntimeObject& box, glm::vec3 point) {
    glm::vec3 local = glm::inverse(box.Rotation()) * (point - box.Position());
    // The scale is taken as the full edge length, and abs keeps a mirrored, negative scale from
    // giving a negative half size.
    glm::vec3 half = glm::abs(box.LocalScale()) * 0.5f;
    // Points exactly on a face count as inside.
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

} // namespace Client::Screens::WorldMap
