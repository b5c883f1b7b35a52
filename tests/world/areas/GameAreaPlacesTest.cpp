/*
 * Holds the generated area tables to written-out lists of names, positions, rotations and scales.
 * The beach's fishing rig and one mushroom garden are listed in full; the other fishing holes are
 * derived from the beach's list by replacing a few values, and all five gardens are compared with
 * the same list. Names must match in field order and numbers exactly, with no tolerance. Further
 * checks follow group objects to the records they list.
 */
#include "world/areas/StaticAreaData.h"

#include "AreaTables.h"

#include "engine/core/Enum.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>
#include <vector>

using namespace Client::Areas;
using namespace Client::EditorWorldData;

namespace {

struct Place {
    std::string Name;
    glm::vec3 Position;
    // The axis parts carry the sine of half the angle: (0.9981773, 0.06034903, 0, 0) is a tilt
    // about x of 2 * asin(0.06034903), about 6.9 degrees.
    glm::quat Rotation; // w, x, y, z
    // Rows that leave the scale out get 1 on each axis.
    glm::vec3 Scale{1.0f};
};

const glm::quat Still(1, 0, 0, 0);
// For a turn of 180 degrees w is the cosine of 90, which is zero only on paper. Computed in float
// it comes out near -4.4e-8, in double near 6.1e-17. As the comparison is exact, this constant and
// the next cannot stand in for each other.
const glm::quat HalfTurn(-4.371139e-08f, 0, 1, 0);
// A half turn written in degrees in the content, as the bake computes it.
const glm::quat HalfTurnInDegrees(6.123234e-17f, 0, 1, 0);
const glm::vec3 Marker(0.1f);

/// A table's records by field name, in field order.
const NamedRecords& Records(const NamedTables& tables, const std::string& table) {
    // The result refers into the tables passed in. When those are a temporary it is valid only
    // until the end of the full expression, so such calls must use it in place.
    for (const auto& [name, records] : tables)
        if (name == table)
            return records;
    // Throwing keeps a missing table from passing for an empty one.
    throw std::runtime_error("no table " + table);
}

void ExpectPlaces(const NamedRecords& records, const std::vector<Place>& places, const std::string& where) {
    std::vector<std::string> names;
    for (const auto& [name, record] : records)
        names.push_back(name);
    std::vector<std::string> wanted;
    for (const auto& place : places)
        wanted.push_back(place.Name);
    // Comparing the whole lists catches missing, extra and misplaced records. The loop further
    // down visits only the expected names.
    EXPECT_EQ(names, wanted) << where;
    std::map<std::string, const RuntimeObject*> byName;
    for (const auto& [name, record] : records)
        byName[name] = record.Get();
    for (const auto& place : places) {
        // The lookup adds a null for a name without a record. That name has already failed the
        // list comparison, so it is skipped rather than dereferenced.
        auto* object = byName[place.Name];
        if (!object)
            continue;
        EXPECT_EQ(object->Position(), place.Position) << where << " " << place.Name;
        EXPECT_EQ(object->Rotation(), place.Rotation) << where << " " << place.Name;
        EXPECT_EQ(object->LocalScale(), place.Scale) << where << " " << place.Name;
    }
}

} // namespace

TEST(GameAreaPlacesTest, EveryFishingHoleStandsItsRigWhereTheBeachDoesSaveItsFewOwnValues) {
    // The beach's rig; the other holes differ where their own rows say.
    std::vector<Place> beach{
        {"Bait", {1, -0.25f, -5.1f}, Still},
        {"Camera", {-0.25f, -0.21f, -12.07f}, glm::quat(0.9981773f, 0.06034903f, 0, 0)},
        {"CameraCastingRod", {0.39f, 1.39f, -8.94f}, glm::quat(0.9962209f, 0.08685597f, 0, 0)},
        {"CameraInitial", {-1.544447f, 1.39f, -8.398893f}, glm::quat(0.9962205f, 0.0868602f, 0, 0)},
        {"CameraLookUp", {-0.25f, 0.14f, -12.07f}, glm::quat(0.9994956f, 0.03175965f, 0, 0)},
        {"LeftSpawnPoints", {0, 0, 0}, Still},
        {"LeftSpawnPoints_FishSpawn1", {-4.5f, -0.6f, -5.3f}, Still, Marker},
        {"LeftSpawnPoints_FishSpawn2", {-4.5f, -1.25f, -5.95f}, Still, Marker},
        {"LeftSpawnPoints_FishSpawn3", {-4.5f, -1.8f, -5.1f}, Still, Marker},
        {"LeftSpawnPoints_FishSpawn4", {-4.63f, -2.36f, -5.5f}, Still, Marker},
        {"NPCSpot", {0.031f, 0.152f, -4.147f}, HalfTurn},
        {"Pelicans", {0, 0, 0}, Still},
        {"Pelicans_Pelican1", {-1.15f, 0.17f, -4.3f}, glm::quat(0.7071066f, 0, 0.7071069f, 0)},
        {"Pelicans_Pelican2", {-1.9f, 0.17f, -4.3f}, Still},
        {"Pelicans_Pelican3", {-2.65f, 0.17f, -4.3f}, Still},
        {"Player", {1, 0.165f, -4.1f}, HalfTurn},
        {"RightSpawnPoints", {0, 0, 0}, Still},
        {"RightSpawnPoints_FishSpawn1", {4.5f, -0.6f, -5.3f}, Still, Marker},
        {"RightSpawnPoints_FishSpawn2", {4.5f, -1.25f, -5.95f}, Still, Marker},
        {"RightSpawnPoints_FishSpawn3", {4.5f, -1.83f, -5.1f}, Still, Marker},
        {"RightSpawnPoints_FishSpawn4", {4.5f, -2.36f, -5.5f}, Still, Marker},
        {"WowMoment", {0, 0, 0}, Still},
        {"WowMoment_Cam1", {1.1f, 1.2f, -11.946f}, Still},
        {"WowMoment_PlayerDancing", {1, 0.165f, -3.5f}, HalfTurn},
        {"WowMoment_WowFishCenter", {0, -1, -5}, Still},
    };
    // Works on a copy of the beach's rows. A listed name gets its new position, and the player's w
    // is replaced on each call; a name that is not among the rows changes nothing.
    auto with = [&](std::map<std::string, glm::vec3> positions, float playerW) {
        auto places = beach;
        for (auto& place : places) {
            if (auto it = positions.find(place.Name); it != positions.end())
                place.Position = it->second;
            // The cave passes the same w as HalfTurn, so its player stands turned as on the beach.
            // The ice lake and the world pass 1.947072e-07, which the eye would miss but an exact
            // comparison does not.
            if (place.Name == "Player")
                place.Rotation.w = playerW;
        }
        return places;
    };
    // The extra camera goes into a separate copy because the helper above still reads the plain
    // beach rows. It is added last to match the field order of the beach's table.
    auto beachWithPelicanCam = beach;
    beachWithPelicanCam.push_back(
        {"PelicanCam", {-1.15f, 1.2f, -6}, glm::quat(0.9914449f, 0.1305263f, 2.429114e-29f, -3.197987e-30f)});
    using namespace Generated;
    ExpectPlaces(Records(FishingHole_BeachAreaData::Tables(), "FishingActivity"), beachWithPelicanCam,
                 "beach");
    // Both third spawn points lie at -1.72 here, against -1.8 and -1.83 on the beach, and the
    // fourth on the left moves from x -4.63 to -4.64.
    ExpectPlaces(Records(FishingHole_CaveAreaData::Tables(), "FishingActivity"),
                 with({{"LeftSpawnPoints_FishSpawn3", {-4.5f, -1.72f, -5.1f}},
                       {"LeftSpawnPoints_FishSpawn4", {-4.64f, -2.36f, -5.5f}},
                       {"RightSpawnPoints_FishSpawn3", {4.5f, -1.72f, -5.1f}}},
                      -4.371139e-08f),
                 "cave");
    ExpectPlaces(Records(FishingHole_IceLakeAreaData::Tables(), "FishingActivity"),
                 with({{"LeftSpawnPoints_FishSpawn3", {-4.5f, -1.79f, -5.1f}},
                       {"LeftSpawnPoints_FishSpawn4", {-4.62f, -2.36f, -5.5f}},
                       {"RightSpawnPoints_FishSpawn3", {4.5f, -1.87f, -5.1f}}},
                      1.947072e-07f),
                 "ice lake");
    // Of the three derived holes only this one moves the player, from z -4.1 to -4.008.
    ExpectPlaces(Records(FishingHole_WorldAreaData::Tables(), "FishingActivity"),
                 with({{"LeftSpawnPoints_FishSpawn3", {-4.5f, -1.72f, -5.1f}},
                       {"LeftSpawnPoints_FishSpawn4", {-4.73f, -2.36f, -5.5f}},
                       {"RightSpawnPoints_FishSpawn3", {4.5f, -1.74f, -5.1f}},
                       {"Player", {1, 0.165f, -4.008f}}},
                      1.947072e-07f),
                 "world");

    // The celebration's group lists nobody: the game reaches its spots by name.
    const auto& rig = FishingHole_WorldAreaData::FishingActivity::Get();
    EXPECT_TRUE(rig.WowMoment->Objects.empty());
    ASSERT_EQ(rig.LeftSpawnPoints->Objects.size(), 4u);
    // The group lists the very objects the fields hold, so addresses are compared. Index 3 is the
    // fourth spawn point.
    EXPECT_EQ(rig.LeftSpawnPoints->Objects[3].Get(), rig.LeftSpawnPoints_FishSpawn4.Get());
    EXPECT_EQ(rig.Pelicans->Objects[0].Get(), rig.Pelicans_Pelican1.Get());
}

TEST(GameAreaPlacesTest, EveryMushroomGardenStagesTheRaceAlikeAndOnlyTheVillagesHasItsOwnMusic) {
    // A tilt about x combined with a half turn about y leaves w and x near zero, y as the cosine
    // and z as minus the sine of half the tilt. The arcsine of 0.358368 is 21 degrees, so this
    // camera faces back with a tilt of 42. WowCamera follows the same pattern: 0.2588191 gives 15,
    // a tilt of 30.
    const glm::quat Back(-4.08081e-08f, -1.566476e-08f, 0.9335805f, -0.358368f);
    std::vector<Place> garden{
        {"ActivityCamera", {0, 9, 9.3f}, Back},
        {"Bgm", {0, 0, 0}, Still},
        {"BotWowPos", {0, 0, 0}, Still},
        {"BotWowPos_StudentCelebration1", {1.5f, 0, -0.75f}, Still},
        {"BotWowPos_StudentCelebration2", {0, 0, 0.2f}, Still},
        {"BotWowPos_StudentCelebration3", {-1.5f, 0, -0.75f}, Still},
        {"Centre", {0, 0, 0}, Still},
        {"Gate", {0, -0.7f, 4.77f}, glm::quat(-0.7071068f, 0, 0.7071068f, 0), {1, 1, 4}},
        {"GMMonkeyPosition", {0, 0, 7.6f}, HalfTurn},
        {"MushroomSpots", {0, 0, 0}, Still},
        {"MushroomSpots_GardenBedA", {0, 0, -2.5f}, Still},
        {"MushroomSpots_GardenBedB", {2.7f, 0, 1}, Still},
        {"MushroomSpots_GardenBedC", {-2.7f, 0, 1}, Still},
        {"Npc", {0, 0.02f, 2.9f}, Still},
        {"Player", {0, 0, 0}, Still},
        {"Signs", {0, 0, 0}, Still},
        {"Signs_SignPositionA", {0, 0, -2.5f}, HalfTurnInDegrees},
        {"Signs_SignPositionB", {2.7f, 0, 1}, HalfTurnInDegrees},
        {"Signs_SignPositionC", {-2.7f, 0, 1}, HalfTurnInDegrees},
        {"SquirrelWowPos", {0, 0, -1.4f}, Still},
        {"StudentSpawnPoint", {1.57f, 0.07f, 1.6f}, Still},
        {"WowCamera", {0, 2, 3.5f}, glm::quat(-4.222196e-08f, -1.131334e-08f, 0.9659259f, -0.2588191f)},
    };
    using namespace Generated;
    // The list holds the tables by value, so the references taken in the loop stay valid while it
    // runs.
    const std::vector<std::pair<AreaNames, NamedTables>> gardens{
        {AreaNames::Mushroom_World, Mushroom_WorldAreaData::Tables()},
        {AreaNames::Mushroom_Greenhouse, Mushroom_GreenhouseAreaData::Tables()},
        {AreaNames::Mushroom_Barn, Mushroom_BarnAreaData::Tables()},
        {AreaNames::Mushroom_Beach, Mushroom_BeachAreaData::Tables()},
        {AreaNames::Mushroom_Cave, Mushroom_CaveAreaData::Tables()},
    };
    for (const auto& [area, tables] : gardens) {
        const auto& race = Records(tables, "MushroomCollector");
        ExpectPlaces(race, garden, std::string(Engine::EnumName(area)));
        // Index 1 is Bgm, the second row of the list just compared. The cast gives null for a
        // record that carries no event key, and the assertion stops before it is read.
        auto* bgm = dynamic_cast<RuntimeObjectFMODEventKey*>(race[1].second.Get());
        ASSERT_TRUE(bgm);
        EXPECT_EQ(bgm->FMODEventKey.Empty(), area != AreaNames::Mushroom_World) << Engine::EnumName(area);
    }
    // Each bed and its sign stand together; the village's garden places no sound.
    const auto& race = Mushroom_BeachAreaData::MushroomCollector::Get();
    ASSERT_EQ(race.MushroomSpots->Objects.size(), 3u);
    // One garden is enough here, since the loop above held all five to the same rows. Bed B and
    // sign B, for example, both stand at (2.7, 0, 1).
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(race.MushroomSpots->Objects[i]->Position(), race.Signs->Objects[i]->Position());
    // Records throws for an unknown name, so this also shows that the Global table exists and
    // merely has no rows.
    EXPECT_TRUE(Records(Mushroom_WorldAreaData::Tables(), "Global").empty());
}
