/*
 * Checks the fixed records that describe the areas of the world, and the code that picks scenes,
 * spots and spawn points from them. The generated tables own named record objects, and
 * StaticAreaData hands a selection of them on, per area, as mappings and lists. Many checks
 * compare addresses, not values, so a copied record fails even when its contents agree.
 * StaticAreaData::Initialize must run before an area is looked up: the fixture does it for its
 * tests, and the one plain test that needs it calls it itself. The later tests build small records
 * by hand and need no registry.
 */
#include "world/areas/AllAreas.h"
#include "world/areas/AreaManager.h"
#include "world/areas/StaticAreaData.h"
#include "world/data/HotspotGroup.h"

#include "AreaTables.h"
#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"
#include "assets/Areas.h"

#include "framework/general/Log.h"

#include "engine/core/Enum.h"
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <map>
#include <set>

using namespace Client::Areas;
using namespace Client::EditorWorldData;
using Generated::BedroomAreaData;
using PlayerAnimations = Client::Animations::World::Physicals::Actors::Player::StudentAnimController::
    StudentAnimControllerAnimations;

namespace {

// Initialize runs again before each test of this fixture while the registry is static, so
// repeating it must not add records: the first test still expects exactly 23.
class AreaDataTest : public testing::Test {
protected:
    void SetUp() override { StaticAreaData::Initialize(); }
};

} // namespace

TEST_F(AreaDataTest, TheRegistryHoldsOneRecordOfItsOwnClassForEveryArea) {
    const auto& registry = StaticAreaData::AreaData();
    EXPECT_EQ(registry.size(), 23u);
    // The walk goes over the enumeration by reflection, so a newly added area is covered without
    // touching the loop. It fails until the area has a record, and the count above must then be
    // raised as well.
    for (const auto& member : Engine::EnumType::Of<AreaNames>().Members()) {
        auto area = static_cast<AreaNames>(member.Value);
        if (area == AreaNames::Undefined) {
            EXPECT_FALSE(registry.contains(area));
            continue;
        }
        auto& data = StaticAreaData::Get(area);
        EXPECT_EQ(data.SceneName(), member.Name);
        // Scene and class names both derive from the enumeration's own spelling: World must have
        // the scene "World" and the class "Client.Areas.World". Renaming a member without its
        // record breaks one of the two.
        EXPECT_EQ(data.ClassType.Name, "Client.Areas." + member.Name);
        // The class the record names is the area's own.
        auto made = data.ClassType.Create();
        // Creating the class proves that the name resolves to the right type. A record copied from
        // another area and left with that area's class would be caught here.
        EXPECT_EQ(made->AreaName(), area);
        EXPECT_NE(made->DefaultCamera(), nullptr) << member.Name;
        made->Delete();
    }
    // Undefined is a real member without a record, and 12 belongs to no registered area. Both must
    // throw, so a number cast into the enumeration cannot yield a null or foreign record.
    EXPECT_THROW(StaticAreaData::Get(AreaNames::Undefined), Engine::InvalidArgumentError);
    EXPECT_THROW(StaticAreaData::Get(static_cast<AreaNames>(12)), Engine::InvalidArgumentError);
}

TEST_F(AreaDataTest, EveryDoorwayLeadsToATriggerOfItsTargetThatLeadsBack) {
    int doorways = 0;
    for (const auto& [area, data] : StaticAreaData::AreaData()) {
        for (const auto& [name, trigger] : data->TriggerMapping) {
            // Trigger mappings hold other kinds of trigger too, so the cast picks out the doorways
            // and the rest are skipped.
            auto* doorway = dynamic_cast<RuntimeObjectTriggerDoorWay*>(trigger.Get());
            if (!doorway)
                continue;
            ++doorways;
            EXPECT_EQ(doorway->Area, area) << name;
            EXPECT_EQ(doorway->Transition, Transitions::TransitionType::CircleFade) << name;
            EXPECT_EQ(doorway->FadeDuration, 2.0f);
            // A shut door has no target, so it must leave the loop here: the lookup below throws
            // for Undefined.
            if (doorway->TargetArea == AreaNames::Undefined) {
                // Only the treehouse door is shut.
                EXPECT_EQ(name, "DoorwayToTreehouse");
                EXPECT_TRUE(doorway->TargetTriggerName.empty());
                continue;
            }
            auto& target = StaticAreaData::Get(doorway->TargetArea);
            // Find returns null for an unknown key, which turns a misspelt trigger name into a
            // failed check that names the area and the door.
            auto* arrival = target.TriggerMapping.Find(doorway->TargetTriggerName);
            ASSERT_NE(arrival, nullptr) << ToString(area) << "." << name;
            auto* back = dynamic_cast<RuntimeObjectTriggerDoorWay*>(arrival->Get());
            ASSERT_NE(back, nullptr);
            // The tower's stair leads down into the bedroom, whose door goes out to the hub.
            if (area == AreaNames::Observatory_Tower)
                continue;
            // Doors come in pairs. If door D of area A leads to trigger T in area B, then T must
            // lead to A and name D as its arrival. Moving or renaming one side means editing both
            // records.
            EXPECT_EQ(back->TargetArea, area) << ToString(area) << "." << name;
            EXPECT_EQ(back->TargetTriggerName, name);
        }
    }
    // The sum is 18, and it includes the shut door and the tower's stair, since the count is
    // raised before either is skipped. It also keeps the test from passing when the mappings hold
    // no doorways at all.
    EXPECT_EQ(doorways, 9 + 1 + 2 + 1 + 1 + 1 + 1 + 1 + 1);
}

TEST_F(AreaDataTest, EveryTriggerSoundAndThingOfATableIsHandedOnOnceByItsArea) {
    using RuntimeObjects::InteractableLearningRuntimeObject;
    using RuntimeObjects::NewInteractiveRuntimeObject;
    for (const auto& [area, tables] : Generated::GeneratedAreaTables()) {
        auto& data = StaticAreaData::Get(area);
        // Counts by address how often the area hands each object on, across both mappings and both
        // lists. One record placed under two keys counts as 2.
        std::map<const RuntimeObject*, int> handed;
        for (const auto& [key, trigger] : data.TriggerMapping)
            ++handed[trigger.Get()];
        for (const auto& [key, sound] : data.FMODEventMapping)
            ++handed[sound.Get()];
        for (const auto& object : data.InteractiveObjects)
            ++handed[object.Get()];
        for (const auto& object : data.NewInteractiveObjects)
            ++handed[object.Get()];
        for (const auto& [table, records] : tables())
            for (const auto& [name, record] : records) {
                const RuntimeObject* object = record.Get();
                // Only these four kinds have to be handed on. Other records, such as cameras,
                // groups and bare places, may stay in their table and are not checked. An object
                // that was never handed on reads as 0 here, because the map's operator[] creates
                // the missing entry.
                if (dynamic_cast<const RuntimeObjectTrigger*>(object) ||
                    dynamic_cast<const RuntimeObjectFMODEventInstance*>(object) ||
                    dynamic_cast<const InteractableLearningRuntimeObject*>(object) ||
                    dynamic_cast<const NewInteractiveRuntimeObject*>(object))
                    EXPECT_EQ(handed[object], 1) << ToString(area) << "." << table << "." << name;
            }
    }
}

TEST_F(AreaDataTest, TheBedroomTablesHoldTheirPlacesAndShareTheirObjects) {
    // The table and the registry are two ways to the same objects: Global::Get() reaches them by
    // member name, the area's data by key or list position. The checks below go back and forth
    // between the two.
    const auto& global = BedroomAreaData::Global::Get();
    auto& data = StaticAreaData::Get(AreaNames::Bedroom);
    // The mapping holds the very objects of the table, under the key enumeration's names.
    EXPECT_EQ(data.TriggerMapping.At(Engine::EnumName(BedroomAreaData::Triggers::Wardrobe)).Get(),
              global.Wardrobe.Get());
    EXPECT_EQ(data.FMODEventMapping.At("Bgm").Get(), global.SceneAudio_Bgm.Get());
    ASSERT_EQ(data.NewInteractiveObjects.size(), 3u);
    // The order of this list is fixed: the guitar comes first, the object with the lamp's
    // animation second and the bed third. Reordering the table changes what an index stands for.
    EXPECT_EQ(data.NewInteractiveObjects[0]->Name, "Guitar");
    EXPECT_EQ(data.NewInteractiveObjects[2]->Name, "Bed");
    // The avatar's clip is the state of its animator table's handle.
    EXPECT_EQ(data.NewInteractiveObjects[2]->PlayerAnimation, PlayerAnimations::BedEnter.Name);
    EXPECT_EQ(data.NewInteractiveObjects[1]->PlayerAnimation, PlayerAnimations::LampToggle.Name);
    EXPECT_TRUE(data.InteractiveObjects.empty());

    const auto& door = *global.DoorwayToWorld;
    // glm compares vectors exactly, component by component. The numbers must therefore pass
    // through the tables unrounded, and a place moved in the data has to be moved here as well.
    EXPECT_EQ(door.Position(), glm::vec3(-0.378f, 5.75f, -1.92f));
    EXPECT_EQ(door.ExitPoint, glm::vec3(-0.215948f, 5.120544f, -0.8852261f));
    // The door does not carry a transform of its own but points at another record of the same
    // table, so changing that object changes the door.
    EXPECT_EQ(door.DoorTransform.Get(), global.DoorwayToWorldObj.Get());
    // A door mirrored in depth and a camera of no size are passed on as they stand.
    EXPECT_EQ(global.DoorwayToWorldObj->LocalScale(), glm::vec3(0.99f, 0.8f, -1.0f));
    EXPECT_EQ(global.CustomizerCam->LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(global.MainCamera->ClippingPlanes[0], 0.3f);
    EXPECT_EQ(global.MainCamera->Fov, 50.0f);
    EXPECT_EQ(global.ActivityLaunchers->Objects.size(), 1u);
    EXPECT_TRUE(global.ActivityLaunchers_NurseryRhymeBusLauncher->UseYesNoPrompt);
    EXPECT_EQ(BedroomAreaData::BedroomCustomisation::Get().Camera->Fov, 50.0f);

    // The variants without sounds or triggers have empty mappings.
    auto& pond = StaticAreaData::Get(AreaNames::FishingHole_World);
    EXPECT_EQ(pond.TriggerMapping.Size(), 0u);
    EXPECT_EQ(pond.FMODEventMapping.Size(), 0u);
    // These totals pin the hub's size. Adding or removing a thing or a sound there means changing
    // the number here.
    EXPECT_EQ(StaticAreaData::Get(AreaNames::World).InteractiveObjects.size(), 35u);
    EXPECT_EQ(StaticAreaData::Get(AreaNames::World).FMODEventMapping.Size(), 27u);
}

TEST_F(AreaDataTest, TheFishingHoleMapsItsMusicAndWaterfallAndSharesTheOttersSpotWithItsPath) {
    using Generated::FishingHoleAreaData;
    const auto& global = FishingHoleAreaData::Global::Get();
    auto& data = StaticAreaData::Get(AreaNames::FishingHole);
    // With exactly two entries, and both named below, the table's third sound,
    // SceneAudio_Ambiance, is shown to stay out of the mapping although its record exists.
    ASSERT_EQ(data.FMODEventMapping.Size(), 2u);
    EXPECT_EQ(data.FMODEventMapping.At("BGM").Get(), global.SceneAudio_BGM.Get());
    EXPECT_EQ(data.FMODEventMapping.At("Waterfall").Get(), global.SceneAudio_Waterfall.Get());
    // The wood's ambience is a bare key that nothing plays.
    EXPECT_FALSE(global.SceneAudio_Ambiance->FMODEventKey.Empty());

    ASSERT_EQ(data.InteractiveObjects.size(), 2u);
    EXPECT_EQ(data.InteractiveObjects[0].Get(), global.InteractableObjectCatDog.Get());
    EXPECT_EQ(global.InteractableObjectCatDog->Words, (std::vector<std::string>{"Cat", "Dog"}));
    EXPECT_EQ(data.InteractiveObjects[1]->Words, std::vector<std::string>{"Duck"});

    // The otter's stroll begins where it stands at its hotspot: one object in both.
    ASSERT_EQ(global.OtterPositionGroup->Objects.size(), 3u);
    // Both references lead to one object, so moving the hotspot's place moves the start of the
    // path with it. Two records with equal positions would fail this check.
    EXPECT_EQ(global.OtterPositionGroup->Objects[0].Get(), global.TeacherHotspot_Npc.Get());
    EXPECT_EQ(global.TeacherHotspot->NpcPosition.Get(), global.TeacherHotspot_Npc.Get());
    EXPECT_EQ(global.TeacherHotspot->Position(), glm::vec3(0.0f));
    ASSERT_EQ(global.CrowdGroup->Spots.size(), 3u);
    EXPECT_EQ(global.CrowdGroup->Spots[0].Get(), global.CrowdGroup_CrowdSpot4.Get());
    EXPECT_TRUE(global.CrowdGroup_CrowdSpot4->AllowPicnic);
    EXPECT_EQ(global.CrowdGroup->TraversalNPC, 2);
    EXPECT_EQ(global.NPCFishingSpots->Objects[1].Get(), global.NPCFishingSpots_Fishing2.Get());
    EXPECT_EQ(FishingHoleAreaData::Interactives::Get().Tent->PlayerAnimation,
              PlayerAnimations::TentEnter.Name);
}

TEST_F(AreaDataTest, EachArenaMapsTheOneAmbienceOfItsStage) {
    using namespace Generated;
    // Each row pairs an arena with its mapping key and the sound record taken straight from that
    // arena's own table, so a mapping wired to another arena's sound fails on the address.
    const std::tuple<AreaNames, const char*, const RuntimeObjectFMODEventInstance*> arenas[] = {
        {AreaNames::Monster_Clouds, "MonsterSkyAmb",
         Monster_CloudsAreaData::MonsterActivity::Get().SceneAudio_MonsterSkyAmb.Get()},
        {AreaNames::Monster_Garden, "MonsterGardenAmb",
         Monster_GardenAreaData::MonsterActivity::Get().SceneAudio_MonsterGardenAmb.Get()},
        {AreaNames::Monster_Kitchen, "MonsterKitchenAmb",
         Monster_KitchenAreaData::MonsterActivity::Get().SceneAudio_MonsterKitchenAmb.Get()},
        {AreaNames::Monster_Lake, "MonsterLakeAmb",
         Monster_LakeAreaData::MonsterActivity::Get().SceneAudio_MonsterLakeAmb.Get()},
    };
    for (const auto& [area, key, sound] : arenas) {
        auto& data = StaticAreaData::Get(area);
        // An arena has no triggers and exactly one sound. The size is asserted before the lookup,
        // so a second ambience is reported as a wrong count.
        EXPECT_EQ(data.TriggerMapping.Size(), 0u) << key;
        ASSERT_EQ(data.FMODEventMapping.Size(), 1u) << key;
        EXPECT_EQ(data.FMODEventMapping.At(key).Get(), sound) << key;
    }
    const auto& clouds = Monster_CloudsAreaData::MonsterActivity::Get();
    ASSERT_EQ(clouds.Answers->Objects.size(), 3u);
    EXPECT_EQ(clouds.Answers->Objects[2].Get(), clouds.Answers_Answer3.Get());
    EXPECT_EQ(clouds.SceneAudio_MonsterSkyAmb->Position(), glm::vec3(27.97f, 0.11f, -34.86f));
    // Index 1 is the far plane. The clouds draw to 100 and the lake to 1000, so the arenas'
    // cameras cannot share one setting.
    EXPECT_EQ(clouds.MainCamera->ClippingPlanes[1], 100.0f);
    EXPECT_EQ(Monster_LakeAreaData::MonsterActivity::Get().MainCamera->ClippingPlanes[1], 1000.0f);
}

TEST_F(AreaDataTest, TheRecordsOfGamesStillToComeCarryTheirPlacesAndReferences) {
    using namespace Generated;
    using Orvane::Curriculum::Data::VexelActivityType;
    using Launcher = RuntimeObjects::RuntimeObjectActivityLauncher;
    const auto& world = WorldAreaData::ActivityLaunchers::Get();
    const auto& garden = Formal_GardenAreaData::Global::Get();
    const auto& kitchen = KitchenAreaData::Global::Get();
    const auto& stars = ObservatoryAreaData::ActivityLaunchers::Get();
    // Stands for launcher type 1 in the rows below. The rows that use it also give a data source
    // number, while the rows of type 0 leave that number at 0.
    constexpr int32_t Static = 1;

    // The hub hands its launchers on in the group's order, not the listing's.
    const Launcher* hub[] = {world.NormalLaunchers_MushroomWorldActivityLauncher.Get(),
                             world.NormalLaunchers_NurseryRhymeAllTheFishLauncher.Get(),
                             world.NormalLaunchers_MushroomGreenhouseActivityLauncher.Get(),
                             world.NormalLaunchers_MushroomBarnActivityLauncher.Get(),
                             world.NormalLaunchers_MushroomCaveActivityLauncher.Get(),
                             world.TimelineLaunchers_FishingBeachActivityLauncher.Get(),
                             world.NormalLaunchers_FishingCaveActivityLauncher.Get(),
                             world.NormalLaunchers_NurseryRhyme5MonkeyLauncher.Get(),
                             world.NormalLaunchers_NurseryRhymeHappyLauncher.Get(),
                             world.NormalLaunchers_NurseryRhymeHeadLauncher.Get(),
                             world.NormalLaunchers_NurseryRhymeIcanSeeLauncher.Get(),
                             world.NormalLaunchers_MonsterGardenActivityLauncher.Get(),
                             world.NormalLaunchers_SongActivityLauncher.Get(),
                             world.TimelineLaunchers_OrvaneMartActivityLauncher.Get(),
                             world.NormalLaunchers_NurseryRhymeRoundTheMountainLauncher.Get()};
    const auto& group = world.ActivityLauncherGroup->Objects;
    // Asserted, not just expected, because the loop below indexes hub by the group's positions and
    // would run past the array if the group were longer.
    ASSERT_EQ(group.size(), std::size(hub));
    int specified = 0;
    for (size_t i = 0; i < group.size(); ++i) {
        EXPECT_EQ(group[i].Get(), hub[i]) << i;
        EXPECT_TRUE(hub[i]->UseYesNoPrompt) << i;
        // The flag is added as 0 or 1, so the sum is the number of launchers that name their own
        // variation.
        specified += hub[i]->ActivityVariationSpecified;
    }
    EXPECT_EQ(specified, 7) << "the two fishing, the monster and the four mushroom launchers";

    // Record is a reference, so each row looks at the table's own launcher and not at a copy. Name
    // only labels a failure.
    struct Case {
        const char* Name;
        const Launcher& Record;
        VexelActivityType Type;
        int32_t LauncherType, DataSource;
        // The variation means something only together with the flag after it. Rows with false
        // still carry World or Undefined here, while the rows with true name the very area to be
        // played, such as Monster_Garden.
        AreaNames Variation;
        bool Specified;
        std::string Key;
    } cases[] = {
        {"five monkeys", *world.NormalLaunchers_NurseryRhyme5MonkeyLauncher, VexelActivityType::NurseryRhyme,
         Static, 3, AreaNames::World, false,
         "assets/internalassets/world/physicals/launchers/nurseryrhymelauncher.mould"},
        {"the mountain", *world.NormalLaunchers_NurseryRhymeRoundTheMountainLauncher,
         VexelActivityType::NurseryRhyme, Static, 11, AreaNames::World, false,
         "assets/internalassets/world/physicals/launchers/nurseryrhymelauncher.mould"},
        {"songs", *world.NormalLaunchers_SongActivityLauncher, VexelActivityType::Songs, 0, 0,
         AreaNames::World, false, "assets/internalassets/world/physicals/launchers/songslauncher.mould"},
        {"garden monsters", *world.NormalLaunchers_MonsterGardenActivityLauncher, VexelActivityType::Battle,
         0, 0, AreaNames::Monster_Garden, true,
         "assets/internalassets/world/physicals/launchers/monstergardenlauncher.mould"},
        {"barn mushrooms", *world.NormalLaunchers_MushroomBarnActivityLauncher, VexelActivityType::Mushroom,
         0, 0, AreaNames::Mushroom_Barn, true,
         "assets/internalassets/world/physicals/launchers/mushroomlauncher.mould"},
        {"shop", *world.TimelineLaunchers_OrvaneMartActivityLauncher, VexelActivityType::OrvaneMart, 0, 0,
         AreaNames::World, false, ""},
        {"spider", *garden.ActivityLaunchers_NRSpider, VexelActivityType::NurseryRhyme, Static, 7,
         AreaNames::Undefined, false,
         "assets/internalassets/world/physicals/launchers/nurseryrhymelauncher.mould"},
        {"green bottles", *garden.ActivityLaunchers_NRGreenBottles, VexelActivityType::NurseryRhyme, Static,
         10, AreaNames::Undefined, false,
         "assets/internalassets/world/physicals/launchers/nurseryrhymelauncher.mould"},
        {"art class", *garden.ActivityLaunchers_ArtClassActivityLauncher, VexelActivityType::Drawing, 0, 0,
         AreaNames::World, false, "assets/internalassets/world/physicals/launchers/artclasslauncher.mould"},
        {"storybook", *kitchen.ActivityLaunchers_StorybookActivityLauncher, VexelActivityType::Storybook2,
         Static, 52, AreaNames::World, false,
         "assets/internalassets/world/physicals/launchers/storybookkitchenlauncher.mould"},
        {"star", *stars.NormalLaunchers_NurseryRhymeStarLauncher, VexelActivityType::NurseryRhyme, Static, 9,
         AreaNames::World, false,
         "assets/internalassets/world/physicals/launchers/nurseryrhymelauncher.mould"},
        {"clouds", *stars.TimelineLaunchers_MonsterCloudsActivityLauncher, VexelActivityType::Battle, 0, 0,
         AreaNames::Monster_Clouds, true, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Record.ActivityType, c.Type) << c.Name;
        EXPECT_EQ(c.Record.ActivityLauncherType, c.LauncherType) << c.Name;
        // The nursery rhyme launchers share one asset key, so this number is what tells them
        // apart: 3 for the monkeys, 11 for the mountain, 7 for the spider. Swapping two of them
        // would go unnoticed by the type and key checks.
        EXPECT_EQ(c.Record.ActivityDataSourceName, c.DataSource) << c.Name;
        EXPECT_EQ(c.Record.ActivityVariation, c.Variation) << c.Name;
        EXPECT_EQ(c.Record.ActivityVariationSpecified, c.Specified) << c.Name;
        EXPECT_EQ(c.Record.RepresentativeObjectAssetKey, c.Key) << c.Name;
    }
    // A point the art class carries but does not use; the timeline launchers are used from theirs.
    EXPECT_FALSE(garden.ActivityLaunchers_ArtClassActivityLauncher->UseInteractionPoint);
    // The point is kept even though its flag is off. Code that wants a launcher's point has to ask
    // UseInteractionPoint first, since a filled-in point does not mean that it applies.
    EXPECT_EQ(garden.ActivityLaunchers_ArtClassActivityLauncher->InteractionPoint, glm::vec3(1.1f, 0, 3));
    const auto& shop = *world.TimelineLaunchers_OrvaneMartActivityLauncher;
    EXPECT_TRUE(shop.UseInteractionPoint);
    EXPECT_EQ(shop.InteractionPoint, glm::vec3(33.8f, 0, -28.5f));
    EXPECT_EQ(shop.PlayableDirectorReference.Id, "dbd489c6-97d8-456f-b37a-ef0b787c2669");
    const auto& clouds = *stars.TimelineLaunchers_MonsterCloudsActivityLauncher;
    // The launcher itself lies at the origin while its point of use is elsewhere. The two are
    // separate values, so neither can stand in for the other.
    EXPECT_EQ(clouds.Position(), glm::vec3(0.0f));
    // On the grass before the dome, where the child can stand.
    EXPECT_EQ(clouds.InteractionPoint, glm::vec3(-2.5f, 0.05f, -7.5f));
    EXPECT_EQ(clouds.PlayableDirectorReference.Id, "92dfda90-89c7-4c5c-b3d4-8e5db59b8588");
}

TEST_F(AreaDataTest, TheStagesOfGamesStillToComeStandWhereTheyAreGivenAndHoldTheirOwnObjects) {
    using namespace Generated;
    const auto& sheep = WorldAreaData::CountingSheepActivity::Get();
    const auto& sort = WorldAreaData::SortItActivity::Get();
    const auto& hub = WorldAreaData::Garden::Get();
    const auto& roll = WorldAreaData::RollCallActivity::Get();
    const auto& art = Formal_GardenAreaData::Global::Get();
    const auto& fireworks = ObservatoryAreaData::FireworkActivity::Get();
    const auto& song = MusicRoomAreaData::SongActivity::Get();

    // Each hotspot's camera and spots are the objects of its own table named after it.
    const std::tuple<const char*, const RuntimeObjectNpcHotspot*, const RuntimeObjectCamera*,
                     const RuntimeObject*, const RuntimeObject*, float>
        hotspots[] = {
            {"counting sheep", sheep.CountingSheepHotSpot.Get(), sheep.CountingSheepHotSpot_Camera.Get(),
             sheep.CountingSheepHotSpot_Player.Get(), sheep.CountingSheepHotSpot_Npc.Get(), 60.0f},
            {"sort it", sort.SortItHotSpot.Get(), sort.SortItHotSpot_Camera.Get(),
             sort.SortItHotSpot_Player.Get(), sort.SortItHotSpot_Npc.Get(), 60.0f},
            {"garden", hub.GardenHotspot.Get(), hub.GardenHotspot_Camera.Get(),
             hub.GardenHotspot_Player.Get(), hub.GardenHotspot_Npc.Get(), 20.0f},
            {"glasshouse", hub.GlasshouseHotspot.Get(), hub.GlasshouseHotspot_Camera.Get(),
             hub.GlasshouseHotspot_Player.Get(), hub.GlasshouseHotspot_Npc.Get(), 20.0f},
        };
    // The rows differ only in their objects and field of view, 60 for the two games and 20 for the
    // garden and glasshouse. Area, camera mode and near plane must be the same for all four.
    for (const auto& [name, hotspot, camera, player, npc, fov] : hotspots) {
        EXPECT_EQ(hotspot->Camera.Get(), camera) << name;
        EXPECT_EQ(hotspot->PlayerPosition.Get(), player) << name;
        EXPECT_EQ(hotspot->NpcPosition.Get(), npc) << name;
        EXPECT_EQ(hotspot->Area, AreaNames::World) << name;
        EXPECT_FALSE(hotspot->IsDefaultHotspot) << name;
        EXPECT_EQ(camera->Fov, fov) << name;
        EXPECT_EQ(camera->Mode, Tech::Vexel::CameraMode::Fixed) << name;
        EXPECT_EQ(camera->ClippingPlanes[0], 0.3f) << name;
    }

    // A sample of places from several tables. The drawing activity's first camera is compared with
    // the stork hotspot's camera instead of with numbers, because the two must coincide and have
    // to be moved together.
    const std::pair<const RuntimeObject*, glm::vec3> places[] = {
        {sheep.CountingSheepHotSpot_Camera.Get(), {-9.159f, 1.975f, -43.211f}},
        {sheep.CountingSheepHotSpot_Npc.Get(), {-10.5f, 0, -44}},
        {sheep.CountingSheepHotSpot_Player.Get(), {-10.5f, 0, -44.8f}},
        {sheep.CountingSheepHotSpot.Get(), {0, 0, 0}},
        {sort.SortItHotSpot_Camera.Get(), {-0.06f, 1.61f, -31.27f}},
        {sort.SortItHotSpot_Npc.Get(), {0.5f, 0, -33}},
        {sort.SortItHotSpot_Player.Get(), {-0.1f, 0, -33}},
        {hub.GardenHotspot.Get(), {30.19f, -0.224f, -52}},
        {hub.GlasshouseHotspot.Get(), {-22, -0.21f, -6.6f}},
        {roll.MainCam.Get(), {-0.39f, 1.93f, 8}},
        {roll.PhotoCam.Get(), {46.14083f, 0.7000008f, 15.23003f}},
        {roll.Character.Get(), {46.39f, 0, 14.43f}},
        {art.DrawingActivity_DrawingPositions_Position4.Get(), {-1.15f, 0, -5.7f}},
        {art.DrawingActivity_InitialCam.Get(), art.StorkHotspot_Camera->Position()},
        {fireworks.Crowd.Get(), {16.8616f, 4.02f, -17.27483f}},
        {fireworks.Crowd_Kid1.Get(), {17.21596f, 4.02f, -16.58106f}},
        {fireworks.Crowd_Kid6.Get(), {16.47596f, 4.02f, -17.86278f}},
        {fireworks.FireworkRockets_Rocket3.Get(), {13.52679f, 3.9f, -13.8342f}},
        {song.HelloSong_Buildings_Building4.Get(), {-1.637f, 1.591f, -7.75f}},
    };
    for (const auto& [object, at] : places)
        EXPECT_EQ(object->Position(), at) << object->ID;
    // glm's constructor takes w first, so w near 0 and y = 1 is a half turn about the vertical
    // axis. The glasshouse is turned by about 47 degrees. Equality is by component: the same
    // rotation with all four signs flipped would fail.
    EXPECT_EQ(roll.MainCam->Rotation(), glm::quat(-4.371139e-08f, 0, 1, 0));
    EXPECT_EQ(hub.GlasshouseHotspot->Rotation(), glm::quat(-0.9164349f, 0, 0.4001837f, 0));
    EXPECT_EQ(art.DrawingActivity_InitialCam->Rotation(), art.StorkHotspot_Camera->Rotation());
    // Scales just short of 1 are kept as given. Rounding them to 1 somewhere on the way would fail
    // this check.
    EXPECT_EQ(art.DrawingActivity_TEst->LocalScale(), glm::vec3(1, 0.9999998f, 0.9999998f));
    EXPECT_EQ(
        ObservatoryAreaData::LetterFormationActivity::Get().LetterFormationCamera_LetterWall->LocalScale(),
        glm::vec3(500, 500, 1));

    // Groups hold their members in the table's order, which need not be the listing's.
    using Objects = std::vector<const RuntimeObject*>;
    // Reduces a group to plain pointers so that whole lists can be compared at once, by identity
    // and by order.
    auto members = [](const RuntimeObjectGroup& group) {
        Objects out;
        for (const auto& object : group.Objects)
            out.push_back(object.Get());
        return out;
    };
    // The signs stand in the order 2, 3, 1, 4, so a member's index in a group must not be derived
    // from the number in its name.
    EXPECT_EQ(members(*song.Signs), (Objects{song.Signs_Sign2.Get(), song.Signs_Sign3.Get(),
                                             song.Signs_Sign1.Get(), song.Signs_Sign4.Get()}));
    EXPECT_EQ(members(*fireworks.FireworkRockets),
              (Objects{fireworks.FireworkRockets_Rocket1.Get(), fireworks.FireworkRockets_Rocket2.Get(),
                       fireworks.FireworkRockets_Rocket3.Get()}));
    EXPECT_EQ(fireworks.Crowd->Objects.size(), 6u);
    // One painter a place: each paints at element i and sits at element i of the other group.
    ASSERT_EQ(art.DrawingActivity_DrawingPositions->Objects.size(), 6u);
    // The two groups are paired by index, so they need equal lengths. A place added to one of them
    // needs its partner at the same index in the other.
    EXPECT_EQ(art.DrawingActivity_SittingPositions->Objects.size(), 6u);
    EXPECT_EQ(art.DrawingActivity_SittingPositions->Objects[2].Get(),
              art.DrawingActivity_SittingPositions_Position3.Get());
    // The kitchen's chat is a group without members; its places are reached only by name.
    EXPECT_TRUE(KitchenAreaData::Global::Get().DoYouLikeComQuest->Objects.empty());
    // The music keys of the fireworks and the hub's games are never played by entering the area.
    EXPECT_FALSE(ObservatoryAreaData::Global::Get().SceneAudio_FireworkBgm->FMODEventKey.Empty());
    // The sound has a record with a key, yet the area's mapping does not contain it. Find is used
    // because it answers null for a missing key, which is the expected outcome here.
    EXPECT_EQ(StaticAreaData::Get(AreaNames::Observatory).FMODEventMapping.Find("FireworkBgm"), nullptr);
    EXPECT_EQ(MusicRoomAreaData::Global::Get().OutroCamera->Fov, 30.0f);

    // The hub hands its things on in the order its class sets, not the listing's.
    const auto& world = StaticAreaData::Get(AreaNames::World).NewInteractiveObjects;
    const auto& things = WorldAreaData::Interactives::Get();
    // Asserted first because index 38 is read below. The first, the last and one inner element are
    // enough to notice a list that was sorted or shifted.
    ASSERT_EQ(world.size(), 44u);
    EXPECT_EQ(world.front().Get(), things.Tree4.Get());
    EXPECT_EQ(world[38].Get(), things.FountainInteractive.Get());
    EXPECT_EQ(world.back().Get(), things.Tree1.Get());
}

TEST_F(AreaDataTest, TheChildTalkingToACharacterStandsBesideItInTheCloseUpNotInFront) {
    // The hotspots whose close-ups the characters use when the child talks to them.
    const std::pair<const char*, const RuntimeObjectNpcHotspot*> hotspots[] = {
        {"squirrel", Generated::WorldAreaData::Global::Get().SquirrelHotspot.Get()},
        {"mole", Generated::WorldAreaData::Global::Get().MoleHotspot.Get()},
        {"fishing teacher", Generated::FishingHoleAreaData::Global::Get().TeacherHotspot.Get()},
        {"robot", Generated::RobotStationAreaData::Global::Get().RobotPositionGroup_RobotHotspot1.Get()},
        {"chef", Generated::KitchenAreaData::Global::Get().ChefHotspot.Get()},
        {"stork", Generated::Formal_GardenAreaData::Global::Get().StorkHotspot.Get()},
    };
    for (const auto& [who, hotspot] : hotspots) {
        // These four pointers are followed straight away, so an incomplete hotspot has to stop the
        // test here instead of crashing it.
        ASSERT_TRUE(hotspot && hotspot->Camera && hotspot->PlayerPosition && hotspot->NpcPosition) << who;
        // Only x and z are kept, as seen from above. In these 2D vectors, y therefore holds the
        // world's z, and differences in height play no part.
        glm::vec2 camera(hotspot->Camera->Position().x, hotspot->Camera->Position().z);
        glm::vec2 npc(hotspot->NpcPosition->Position().x, hotspot->NpcPosition->Position().z);
        glm::vec2 child(hotspot->PlayerPosition->Position().x, hotspot->PlayerPosition->Position().z);
        glm::vec2 sight = npc - camera, toChild = child - camera;
        // How far the child stands from the camera's line of sight to the character, on the ground.
        float aside = std::abs(sight.x * toChild.y - sight.y * toChild.x) / glm::length(sight);
        // The cross product divided by the length of the sight line is the child's distance from
        // that line. With the camera at (0, 0), the character at (0, 2) and the child at (1, 1),
        // it is 2 / 2 = 1, which passes; a child at (0, 1) gives 0. A camera right above the
        // character gives 0 / 0, which fails as well.
        EXPECT_GT(aside, 0.6f) << "the child hides the " << who;
    }
}

TEST(RuntimeObjectTest, ObjectsTakeConsecutiveNumbersAndTheirDefaults) {
    // NextId tells the number the next object will take without using it up, since the camera
    // created right after gets that same number. No other record may be created between these
    // lines, or the consecutive numbers no longer hold.
    int32_t next = RuntimeObject::NextId();
    auto camera = Engine::New<RuntimeObjectCamera>();
    auto launcher = Engine::New<RuntimeObjects::RuntimeObjectActivityLauncher>();
    EXPECT_EQ(camera->ID, next);
    EXPECT_EQ(launcher->ID, next + 1);
    // Records that set nothing get these planes. The area cameras checked above have 0.3 as their
    // near plane, so theirs comes from the data and not from this default.
    EXPECT_EQ(camera->ClippingPlanes[0], 0.2f);
    EXPECT_EQ(camera->ClippingPlanes[1], 1000.0f);
    EXPECT_EQ(camera->LocalScale(), glm::vec3(1.0f));
    // The default rotation has all four components at zero. That is not the identity, whose w is
    // 1, so a record left without a rotation can be told from one that was given none on purpose.
    EXPECT_EQ(camera->Rotation(), glm::quat(0, 0, 0, 0));
    EXPECT_TRUE(launcher->UseYesNoPrompt);
}

TEST(HotspotGroupTest, TheFirstMarkedSpotIsTheDefaultAndAnyMayComeAtRandom) {
    auto group = Engine::New<RuntimeObjectHotspotGroup>();
    // The marks are no, yes, yes, so the default must be element 1. A search that kept the last
    // marked spot would return element 2.
    for (bool isDefault : {false, true, true}) {
        auto hotspot = Engine::New<RuntimeObjectNpcHotspot>();
        hotspot->IsDefaultHotspot = isDefault;
        group->Hotspots.push_back(hotspot);
    }
    Client::HotspotGroup spots(*group);
    EXPECT_EQ(spots.DefaultHotspot(), group->Hotspots[1]);
    ASSERT_EQ(spots.Hotspots().size(), 3u);
    std::set<RuntimeObjectNpcHotspot*> drawn;
    // With three equally likely spots, the chance that 200 draws miss one is about 3 * (2/3)^200,
    // far below one in a billion, so the random test does not fail by luck.
    for (int i = 0; i < 200; ++i)
        drawn.insert(spots.GetRandomHotspot().Get());
    EXPECT_EQ(drawn.size(), 3u) << "every spot, the default one included, can be drawn";
}

TEST(HotspotGroupTest, AGroupWithoutADefaultSpotIsLoggedAndKeepsNone) {
    auto group = Engine::New<RuntimeObjectHotspotGroup>();
    group->Hotspots.push_back(Engine::New<RuntimeObjectNpcHotspot>());
    std::vector<std::string> errors;
    // The handler captures the local vector by reference. It is subscribed only around the two
    // constructors and removed before the vector goes out of scope, so later log lines cannot
    // reach it.
    Tech::General::LogHandler handler([&](const std::string& m) { errors.push_back(m); });
    Tech::General::Log::SubscribeError(handler);
    Client::HotspotGroup spots(*group);
    Client::HotspotGroup empty(*Engine::New<RuntimeObjectHotspotGroup>());
    Tech::General::Log::UnsubscribeError(handler);
    EXPECT_FALSE(spots.DefaultHotspot());
    // Random choice does not depend on a default: a lone unmarked spot is still drawn, and a group
    // with no spots gives null instead of failing.
    EXPECT_EQ(spots.GetRandomHotspot(), group->Hotspots[0]);
    EXPECT_FALSE(empty.GetRandomHotspot());
    // One error comes from each group, the empty one included. The draws above run after the
    // handler was removed, so the count covers construction alone.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Could not find am expected default hotspot"), std::string::npos) << errors[0];
}

TEST(AreaMapsTest, ScenesByAreaAndTheSeasonalName) {
    // The tower has no scene of its own and shares the observatory's key, so a scene key does not
    // lead back to a single area.
    EXPECT_EQ(AreaMaps::GetAssetKey(AreaNames::Observatory_Tower),
              AreaMaps::GetAssetKey(AreaNames::Observatory));
    EXPECT_EQ(AreaMaps::GetAssetKey(AreaNames::Formal_Garden).Value(), 11);
    EXPECT_EQ(AreaMaps::GetAssetKey(AreaNames::World).Value(), 41);
    // Each area's light is a scene of its own beside it, numbered after it.
    using Scenes = Client::Assets::Areas;
    EXPECT_EQ(static_cast<int>(Scenes::FishingHoleSettings), 2);
    EXPECT_EQ(static_cast<int>(Scenes::MonsterLakeSettings), 22);
    EXPECT_EQ(static_cast<int>(Scenes::RobotStationSettings), 39);
    EXPECT_EQ(static_cast<int>(Scenes::WorldSettings), 42);
    // A plain try block is used because the message is compared too, and FAIL() catches the case
    // where nothing is thrown. The text has to name the area that was asked for.
    try {
        AreaMaps::GetAssetKey(AreaNames::Undefined);
        FAIL();
    } catch (const Engine::InvalidArgumentError& e) {
        EXPECT_STREQ(e.what(), "Scene name 'Undefined' does not correspond to a known scene - please "
                               "ensure it's added to the AreaMaps class");
    }

    // This test does not use the fixture, so it has to fill the registry itself before the two
    // lookups.
    StaticAreaData::Initialize();
    auto& world = StaticAreaData::Get(AreaNames::World);
    auto& bedroom = StaticAreaData::Get(AreaNames::Bedroom);
    // With the flag at 0 the moment alone decides, which the table of cases depends on. A value
    // left in the preferences from elsewhere could otherwise turn the plain results seasonal.
    Engine::Preferences::SetInt(EventCalendarManager::ChineseNewYearEnabled, 0);
    struct Case {
        // A moment packed into one decimal number, from the year down to the minute, so later
        // moments compare as greater. Its twelve digits do not fit into 32 bits.
        int64_t When;
        const char* World;
    } cases[] = {{201901150000LL, "World"},
                 {201901150001LL, "World.CNY"},
                 {201903042359LL, "World.CNY"},
                 {201903050000LL, "World"},
                 {202612281200LL, "World"}};
    // The first four cases sit in pairs a minute apart at both edges of the season. The opening
    // moment itself is still plain and the minute after it is seasonal; at the other end the last
    // case before midnight is seasonal and midnight is plain again. The bedroom has no seasonal
    // scene and keeps its name throughout.
    for (const auto& c : cases) {
        EXPECT_EQ(EventCalendarManager::CheckCalenderForCorrectScene(world, c.When), c.World) << c.When;
        EXPECT_EQ(EventCalendarManager::CheckCalenderForCorrectScene(bedroom, c.When), "Bedroom");
    }
    Engine::Preferences::SetInt(EventCalendarManager::ChineseNewYearEnabled, 1);
    // The same moment gave the plain scene in the table above, so here the flag alone switches it.
    // The bedroom stays plain even with the flag set and a moment inside the season.
    EXPECT_EQ(EventCalendarManager::CheckCalenderForCorrectScene(world, 202612281200LL), "World.CNY");
    EXPECT_EQ(EventCalendarManager::CheckCalenderForCorrectScene(bedroom, 201902011200LL), "Bedroom");
    // Put back to 0 because preferences are shared beyond this test, and a flag left on would
    // change the scene name for whatever runs next.
    Engine::Preferences::SetInt(EventCalendarManager::ChineseNewYearEnabled, 0);
}

TEST(SpawnPointTest, ADoorwayPutsThePlayerPastItFacingAway) {
    auto doorway = Engine::New<RuntimeObjectTriggerDoorWay>();
    doorway->InteractionPoint = {0, 0, 0};
    doorway->ExitPoint = {0, 0, -2};
    // The player is placed at the exit point and looks along the way from the interaction point to
    // it. Here that is (0, 0, -2) - (0, 0, 0), so the facing is -z, out of the door and not back
    // into it.
    auto spawn = AreaManager::MakeSpawnPoint(*doorway);
    EXPECT_EQ(spawn.Position, glm::vec3(0, 0, -2));
    // Turning the forward axis +z by the rotation gives the facing itself, which avoids comparing
    // quaternions, where two opposite signs mean the same rotation. The tolerance allows for
    // rounding in the half turn.
    glm::vec3 facing = spawn.Rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(facing.z, -1.0f, 1e-5f);
    EXPECT_NEAR(facing.x, 0.0f, 1e-5f);
}
