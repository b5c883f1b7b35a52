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
#include <set>

using namespace Client::Areas;
using namespace Client::EditorWorldData;
using Generated::BedroomAreaData;
using PlayerAnimations = Client::Animations::World::Physicals::Actors::Player::StudentAnimController::
    StudentAnimControllerAnimations;

namespace {

class AreaDataTest : public testing::Test {
protected:
    void SetUp() override { StaticAreaData::Initialize(); }
};

} // namespace

TEST_F(AreaDataTest, TheRegistryHoldsOneRecordOfItsOwnClassForEveryArea) {
    const auto& registry = StaticAreaData::AreaData();
    EXPECT_EQ(registry.size(), 23u);
    for (const auto& member : Engine::EnumType::Of<AreaNames>().Members()) {
        auto area = static_cast<AreaNames>(member.Value);
        if (area == AreaNames::Undefined) {
            EXPECT_FALSE(registry.contains(area));
            continue;
        }
        auto& data = StaticAreaData::Get(area);
        EXPECT_EQ(data.SceneName(), member.Name);
        EXPECT_EQ(data.ClassType.Name, "Client.Areas." + member.Name);
        // The class the record names is the area's own.
        auto made = data.ClassType.Create();
        EXPECT_EQ(made->AreaName(), area);
        EXPECT_NE(made->DefaultCamera(), nullptr) << member.Name;
        made->Delete();
    }
    EXPECT_THROW(StaticAreaData::Get(AreaNames::Undefined), Engine::InvalidArgumentError);
    EXPECT_THROW(StaticAreaData::Get(static_cast<AreaNames>(12)), Engine::InvalidArgumentError);
}

TEST_F(AreaDataTest, EveryDoorwayLeadsToATriggerOfItsTargetThatLeadsBack) {
    int doorways = 0;
    for (const auto& [area, data] : StaticAreaData::AreaData()) {
        for (const auto& [name, trigger] : data->TriggerMapping) {
            auto* doorway = dynamic_cast<RuntimeObjectTriggerDoorWay*>(trigger.Get());
            if (!doorway)
                continue;
            ++doorways;
            EXPECT_EQ(doorway->Area, area) << name;
            EXPECT_EQ(doorway->Transition, Transitions::TransitionType::CircleFade) << name;
            EXPECT_EQ(doorway->FadeDuration, 2.0f);
            if (doorway->TargetArea == AreaNames::Undefined) {
                // Only the treehouse door is shut.
                EXPECT_EQ(name, "DoorwayToTreehouse");
                EXPECT_TRUE(doorway->TargetTriggerName.empty());
                continue;
            }
            auto& target = StaticAreaData::Get(doorway->TargetArea);
            auto* arrival = target.TriggerMapping.Find(doorway->TargetTriggerName);
            ASSERT_NE(arrival, nullptr) << ToString(area) << "." << name;
            auto* back = dynamic_cast<RuntimeObjectTriggerDoorWay*>(arrival->Get());
            ASSERT_NE(back, nullptr);
            // The tower's stair leads down into the bedroom, whose door goes out to the hub.
            if (area == AreaNames::Observatory_Tower)
                continue;
            EXPECT_EQ(back->TargetArea, area) << ToString(area) << "." << name;
            EXPECT_EQ(back->TargetTriggerName, name);
        }
    }
    EXPECT_EQ(doorways, 9 + 1 + 2 + 1 + 1 + 1 + 1 + 1 + 1);
}

TEST_F(AreaDataTest, TheBedroomTablesHoldTheirPlacesAndShareTheirObjects) {
    const auto& global = BedroomAreaData::Global::Get();
    auto& data = StaticAreaData::Get(AreaNames::Bedroom);
    // The mapping holds the very objects of the table, under the key enumeration's names.
    EXPECT_EQ(data.TriggerMapping.At(Engine::EnumName(BedroomAreaData::Triggers::Wardrobe)).Get(),
              global.Wardrobe.Get());
    EXPECT_EQ(data.FMODEventMapping.At("Bgm").Get(), global.SceneAudio_Bgm.Get());
    ASSERT_EQ(data.NewInteractiveObjects.size(), 3u);
    EXPECT_EQ(data.NewInteractiveObjects[0]->Name, "Guitar");
    EXPECT_EQ(data.NewInteractiveObjects[2]->Name, "Bed");
    // The avatar's clip is the state of its animator table's handle.
    EXPECT_EQ(data.NewInteractiveObjects[2]->PlayerAnimation, PlayerAnimations::BedEnter.Name);
    EXPECT_EQ(data.NewInteractiveObjects[1]->PlayerAnimation, PlayerAnimations::LampToggle.Name);
    EXPECT_TRUE(data.InteractiveObjects.empty());

    const auto& door = *global.DoorwayToWorld;
    EXPECT_EQ(door.Position(), glm::vec3(-0.378f, 5.75f, -1.92f));
    EXPECT_EQ(door.ExitPoint, glm::vec3(-0.215948f, 5.120544f, -0.8852261f));
    EXPECT_EQ(door.DoorTransform.Get(), global.DoorwayToWorldObj.Get());
    // A door mirrored in depth and a camera of no size are passed on as they stand.
    EXPECT_EQ(global.DoorwayToWorldObj->LocalScale(), glm::vec3(-0.99f, 0.8f, 1.0f));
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
    EXPECT_EQ(StaticAreaData::Get(AreaNames::World).InteractiveObjects.size(), 35u);
    EXPECT_EQ(StaticAreaData::Get(AreaNames::World).FMODEventMapping.Size(), 27u);
}

TEST_F(AreaDataTest, TheFishingHoleMapsItsMusicAndWaterfallAndSharesTheOttersSpotWithItsPath) {
    using Generated::FishingHoleAreaData;
    const auto& global = FishingHoleAreaData::Global::Get();
    auto& data = StaticAreaData::Get(AreaNames::FishingHole);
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
        EXPECT_EQ(data.TriggerMapping.Size(), 0u) << key;
        ASSERT_EQ(data.FMODEventMapping.Size(), 1u) << key;
        EXPECT_EQ(data.FMODEventMapping.At(key).Get(), sound) << key;
    }
    const auto& clouds = Monster_CloudsAreaData::MonsterActivity::Get();
    ASSERT_EQ(clouds.Answers->Objects.size(), 3u);
    EXPECT_EQ(clouds.Answers->Objects[2].Get(), clouds.Answers_Answer3.Get());
    EXPECT_EQ(clouds.SceneAudio_MonsterSkyAmb->Position(), glm::vec3(27.97f, 0.11f, -34.86f));
    EXPECT_EQ(clouds.MainCamera->ClippingPlanes[1], 100.0f);
    EXPECT_EQ(Monster_LakeAreaData::MonsterActivity::Get().MainCamera->ClippingPlanes[1], 1000.0f);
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
        ASSERT_TRUE(hotspot && hotspot->Camera && hotspot->PlayerPosition && hotspot->NpcPosition) << who;
        glm::vec2 camera(hotspot->Camera->Position().x, hotspot->Camera->Position().z);
        glm::vec2 npc(hotspot->NpcPosition->Position().x, hotspot->NpcPosition->Position().z);
        glm::vec2 child(hotspot->PlayerPosition->Position().x, hotspot->PlayerPosition->Position().z);
        glm::vec2 sight = npc - camera, toChild = child - camera;
        // How far the child stands from the camera's line of sight to the character, on the ground.
        float aside = std::abs(sight.x * toChild.y - sight.y * toChild.x) / glm::length(sight);
        EXPECT_GT(aside, 0.6f) << "the child hides the " << who;
    }
}

TEST(RuntimeObjectTest, ObjectsTakeConsecutiveNumbersAndTheirDefaults) {
    int32_t next = RuntimeObject::NextId();
    auto camera = Engine::New<RuntimeObjectCamera>();
    auto launcher = Engine::New<RuntimeObjects::RuntimeObjectActivityLauncher>();
    EXPECT_EQ(camera->ID, next);
    EXPECT_EQ(launcher->ID, next + 1);
    EXPECT_EQ(camera->ClippingPlanes[0], 0.2f);
    EXPECT_EQ(camera->ClippingPlanes[1], 1000.0f);
    EXPECT_EQ(camera->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(camera->Rotation(), glm::quat(0, 0, 0, 0));
    EXPECT_TRUE(launcher->UseYesNoPrompt);
}

TEST(HotspotGroupTest, TheFirstMarkedSpotIsTheDefaultAndAnyMayComeAtRandom) {
    auto group = Engine::New<RuntimeObjectHotspotGroup>();
    for (bool isDefault : {false, true, true}) {
        auto hotspot = Engine::New<RuntimeObjectNpcHotspot>();
        hotspot->IsDefaultHotspot = isDefault;
        group->Hotspots.push_back(hotspot);
    }
    Client::HotspotGroup spots(*group);
    EXPECT_EQ(spots.DefaultHotspot(), group->Hotspots[1]);
    ASSERT_EQ(spots.Hotspots().size(), 3u);
    std::set<RuntimeObjectNpcHotspot*> drawn;
    for (int i = 0; i < 200; ++i)
        drawn.insert(spots.GetRandomHotspot().Get());
    EXPECT_EQ(drawn.size(), 3u) << "every spot, the default one included, can be drawn";
}

TEST(HotspotGroupTest, AGroupWithoutADefaultSpotIsLoggedAndKeepsNone) {
    auto group = Engine::New<RuntimeObjectHotspotGroup>();
    group->Hotspots.push_back(Engine::New<RuntimeObjectNpcHotspot>());
    std::vector<std::string> errors;
    Tech::General::LogHandler handler([&](const std::string& m) { errors.push_back(m); });
    Tech::General::Log::SubscribeError(handler);
    Client::HotspotGroup spots(*group);
    Client::HotspotGroup empty(*Engine::New<RuntimeObjectHotspotGroup>());
    Tech::General::Log::UnsubscribeError(handler);
    EXPECT_FALSE(spots.DefaultHotspot());
    EXPECT_EQ(spots.GetRandomHotspot(), group->Hotspots[0]);
    EXPECT_FALSE(empty.GetRandomHotspot());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Could not find am expected default hotspot"), std::string::npos) << errors[0];
}

TEST(AreaMapsTest, ScenesByAreaAndTheSeasonalName) {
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
    try {
        AreaMaps::GetAssetKey(AreaNames::Undefined);
        FAIL();
    } catch (const Engine::InvalidArgumentError& e) {
        EXPECT_STREQ(e.what(), "Scene name 'Undefined' does not correspond to a known scene - please "
                               "ensure it's added to the AreaMaps class");
    }

    StaticAreaData::Initialize();
    auto& world = StaticAreaData::Get(AreaNames::World);
    auto& bedroom = StaticAreaData::Get(AreaNames::Bedroom);
    Engine::Preferences::SetInt(EventCalendarManager::ChineseNewYearEnabled, 0);
    struct Case {
        int64_t When;
        const char* World;
    } cases[] = {{201901150000LL, "World"},
                 {201901150001LL, "World.CNY"},
                 {201903042359LL, "World.CNY"},
                 {201903050000LL, "World"},
                 {202612281200LL, "World"}};
    for (const auto& c : cases) {
        EXPECT_EQ(EventCalendarManager::CheckCalenderForCorrectScene(world, c.When), c.World) << c.When;
        EXPECT_EQ(EventCalendarManager::CheckCalenderForCorrectScene(bedroom, c.When), "Bedroom");
    }
    Engine::Preferences::SetInt(EventCalendarManager::ChineseNewYearEnabled, 1);
    EXPECT_EQ(EventCalendarManager::CheckCalenderForCorrectScene(world, 202612281200LL), "World.CNY");
    EXPECT_EQ(EventCalendarManager::CheckCalenderForCorrectScene(bedroom, 201902011200LL), "Bedroom");
    Engine::Preferences::SetInt(EventCalendarManager::ChineseNewYearEnabled, 0);
}

TEST(SpawnPointTest, ADoorwayPutsThePlayerPastItFacingAway) {
    auto doorway = Engine::New<RuntimeObjectTriggerDoorWay>();
    doorway->InteractionPoint = {0, 0, 0};
    doorway->ExitPoint = {0, 0, -2};
    auto spawn = AreaManager::MakeSpawnPoint(*doorway);
    EXPECT_EQ(spawn.Position, glm::vec3(0, 0, -2));
    glm::vec3 facing = spawn.Rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(facing.z, -1.0f, 1e-5f);
    EXPECT_NEAR(facing.x, 0.0f, 1e-5f);
}
