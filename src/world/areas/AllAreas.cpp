/*
 * Tells which camera, crowd group and launcher group an area uses by reading generated data tables
 * at the time of the call. Two areas do more than a look-up: the fishing hole chooses between two
 * cameras by the spawn point, and the music room finds its curtains in the scene and switches
 * them. A macro writes the camera getters of the activity areas, and the treasure hunt's location
 * groups are read at the end.
 */
#include "world/areas/AllAreas.h"

#include "AreaTables.h"

#include "framework/general/Log.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <glm/geometric.hpp>

namespace Client::Areas {

using namespace Generated;

CameraRef World::DefaultCamera() const { return WorldAreaData::Global::Get().AreaCamera; }
CrowdGroupRef World::CrowdGroup() const { return WorldAreaData::Global::Get().CrowdGroup; }
GroupRef World::PopularNpcSpotsGroup() const { return WorldAreaData::Global::Get().PopularCrowdGroup; }
// The launchers have a table of their own here, as in the observatory, while the other areas with
// launchers keep them in Global.
GroupRef World::ActivityLauncherGroup() const {
    return WorldAreaData::ActivityLaunchers::Get().ActivityLauncherGroup;
}
// Every call makes a new object, so two results are never the same instance.
Engine::Ref<TreasureHunt::AreaData::ITreasureHuntAreaData> World::TreasureHuntData() const {
    return Engine::New<TreasureHunt::AreaData::WorldTreasureHuntAreaData>();
}

// The camera's field name differs between tables: MainCamera here, DefaultCamera in the kitchen,
// AreaCamera in the robot station. Look it up in the table before copying a getter for a new area.
CameraRef Bedroom::DefaultCamera() const { return BedroomAreaData::Global::Get().MainCamera; }
GroupRef Bedroom::ActivityLauncherGroup() const { return BedroomAreaData::Global::Get().ActivityLaunchers; }

CameraRef Kitchen::DefaultCamera() const { return KitchenAreaData::Global::Get().DefaultCamera; }
CrowdGroupRef Kitchen::CrowdGroup() const { return KitchenAreaData::Global::Get().CrowdGroup; }
GroupRef Kitchen::ActivityLauncherGroup() const { return KitchenAreaData::Global::Get().ActivityLaunchers; }

// Not a fixed camera: the answer follows SpawnPoint, so it can differ between calls.
CameraRef FishingHole::DefaultCamera() const { return GetClosestCamera(); }
CrowdGroupRef FishingHole::CrowdGroup() const { return FishingHoleAreaData::Global::Get().CrowdGroup; }
GroupRef FishingHole::ActivityLauncherGroup() const {
    return FishingHoleAreaData::Global::Get().ActivityLaunchers;
}

CameraRef FishingHole::GetClosestCamera() const {
    const auto& global = FishingHoleAreaData::Global::Get();
    // Without a spawn point there is no distance to compare, and the main camera is used.
    if (!SpawnPoint)
        return global.MainCamera;
    glm::vec3 p = SpawnPoint->Position;
    glm::vec3 toEntrance = p - global.Entrance->Position();
    glm::vec3 toTeacher = p - global.TeacherHotspot->Position();
    // A vector's dot product with itself is its squared length, which orders distances the same
    // way without a square root. Offsets of (3, 0, 4) to the entrance and (6, 0, 0) to the teacher
    // give 25 and 36, so the path camera is chosen; a tie chooses it too.
    return glm::dot(toEntrance, toEntrance) <= glm::dot(toTeacher, toTeacher) ? global.PathCamera
                                                                              : global.MainCamera;
}

CameraRef Observatory::DefaultCamera() const { return ObservatoryAreaData::Global::Get().DefaultCamera; }
GroupRef Observatory::ActivityLauncherGroup() const {
    return ObservatoryAreaData::ActivityLaunchers::Get().ActivityLauncherGroup;
}

CameraRef MusicRoom::DefaultCamera() const { return MusicRoomAreaData::Global::Get().DefaultCamera; }

// The curtains are shown only after the base entry has ended, which also undoes a hiding left from
// before.
Tech::Flow::Routine MusicRoom::Enter() {
    co_yield Area::Enter();
    SetStaticCurtainVisible(true);
}

void MusicRoom::SetStaticCurtainVisible(bool visible) {
    auto curtains = _staticCurtains.Lock();
    // The found object is remembered weakly and looked up again once it is gone. The second test
    // is needed because a reference can still lock while the object behind it is already
    // destroyed.
    if (!curtains || curtains->IsDestroyed()) {
        auto* environment = Engine::SceneManager::FindObject("MusicRoomEnvironment");
        if (!environment) {
            Tech::General::Log::Error("SetStaticCurtainVisible - no MusicRoomEnvironment was found!");
            // A failed search remembers nothing, so the next call searches again.
            return;
        }
        auto* child = environment->GetTransform().Find("Curtains");
        if (!child) {
            Tech::General::Log::Error("SetStaticCurtainVisible - no Curtains was found!");
            return;
        }
        _staticCurtains = Engine::Weak<Engine::SceneObject>(&child->Owner());
        // Locked again because `curtains` still holds the old, empty or destroyed object at this
        // point.
        curtains = _staticCurtains.Lock();
    }
    curtains->SetActive(visible);
}

// The tower is seen through the observatory's own camera.
CameraRef Observatory_Tower::DefaultCamera() const {
    return ObservatoryAreaData::Global::Get().DefaultCamera;
}

CameraRef RobotStation::DefaultCamera() const { return RobotStationAreaData::Global::Get().AreaCamera; }
GroupRef RobotStation::ActivityLauncherGroup() const {
    return RobotStationAreaData::Global::Get().ActivityLaunchers;
}

// Pastes the area's name onto AreaData to get its table: Mushroom_Cave with MushroomCollector and
// ActivityCamera reads Mushroom_CaveAreaData::MushroomCollector::Get().ActivityCamera. The class
// must already declare DefaultCamera in the header.
#define WF_ACTIVITY_CAMERA(AREA, TABLE, FIELD)                                                               \
    CameraRef AREA::DefaultCamera() const { return AREA##AreaData::TABLE::Get().FIELD; }

// Table and field go by activity, not by place: the mushroom, monster and fishing areas each share
// one pair among themselves.
WF_ACTIVITY_CAMERA(Mushroom_World, MushroomCollector, ActivityCamera)
WF_ACTIVITY_CAMERA(Mushroom_Greenhouse, MushroomCollector, ActivityCamera)
WF_ACTIVITY_CAMERA(Mushroom_Barn, MushroomCollector, ActivityCamera)
WF_ACTIVITY_CAMERA(Mushroom_Beach, MushroomCollector, ActivityCamera)
WF_ACTIVITY_CAMERA(Mushroom_Cave, MushroomCollector, ActivityCamera)
WF_ACTIVITY_CAMERA(Monster_Clouds, MonsterActivity, MainCamera)
WF_ACTIVITY_CAMERA(Monster_Garden, MonsterActivity, MainCamera)
WF_ACTIVITY_CAMERA(Monster_Kitchen, MonsterActivity, MainCamera)
WF_ACTIVITY_CAMERA(Monster_Lake, MonsterActivity, MainCamera)
WF_ACTIVITY_CAMERA(FishingHole_World, FishingActivity, Camera)
WF_ACTIVITY_CAMERA(FishingHole_Beach, FishingActivity, Camera)
WF_ACTIVITY_CAMERA(FishingHole_Cave, FishingActivity, Camera)
WF_ACTIVITY_CAMERA(FishingHole_IceLake, FishingActivity, Camera)
WF_ACTIVITY_CAMERA(OrvaneMartScene, Activity, ActivityCamera)

#undef WF_ACTIVITY_CAMERA

} // namespace Client::Areas

namespace Client::TreasureHunt::AreaData {

// Spelled out in full because the using-directive for Generated stands in Client::Areas and does
// not reach this namespace.
Engine::Ref<EditorWorldData::RuntimeObjectGroup> WorldTreasureHuntAreaData::ChestLocations() const {
    return Areas::Generated::WorldAreaData::TreasureHunt::Get().ChestLocations;
}
// The table calls these ItemLocations; the interface's name for them is CollectableLocations.
Engine::Ref<EditorWorldData::RuntimeObjectGroup> WorldTreasureHuntAreaData::CollectableLocations() const {
    return Areas::Generated::WorldAreaData::TreasureHunt::Get().ItemLocations;
}

} // namespace Client::TreasureHunt::AreaData
