#include "world/areas/Area.h"

#include "world/areas/CameraThreshold.h"
#include "world/areas/CloudController.h"
#include "world/areas/StaticAreaData.h"

#include "AreaTables.h"

#include "audio/FMODController.h"
#include "framework/assets/Asset.h"
#include "framework/general/Log.h"

#include "engine/navigation/NavMeshBuilder.h"
#include "engine/render/LightmapContainer.h"
#include "engine/render/StaticBatching.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Client::Areas {

using EditorWorldData::RuntimeObjectTrigger;
using EditorWorldData::RuntimeObjectTriggerDoorWay;
using Tech::Flow::Routine;

Area::Area() : Scope(false) {}

void Area::OnConstructed() {
    _data = Engine::Ref<AreaData>(&StaticAreaData::Get(AreaName()));
    if (auto& make = MakeLauncherManager())
        ActivityLauncherManager = make(*this);
    Scope::OnConstructed();
    Deleted.Add(this, &Area::OnAreaDeleted);
    _residents = AreaResident::CreateAll(*this);
}

Engine::Event<Area&>& Area::PlayerEntering() {
    static Engine::Event<Area&> event;
    return event;
}

Engine::Event<Area&>& Area::ContentEntered() {
    static Engine::Event<Area&> event;
    return event;
}

Engine::Event<Area&>& Area::ContentLeaving() {
    static Engine::Event<Area&> event;
    return event;
}

Engine::Event<Area&, bool>& Area::VisibilityChanging() {
    static Engine::Event<Area&, bool> event;
    return event;
}

Area::TriggerSpawner& Area::SpawnTrigger() {
    static TriggerSpawner spawner;
    return spawner;
}

bool& Area::IsHomeEdition() {
    static bool home = true;
    return home;
}

Area::LauncherManagerMaker& Area::MakeLauncherManager() {
    static LauncherManagerMaker maker;
    return maker;
}

std::function<bool()>& Area::ShouldArrangeLaunchersAndNPCs() {
    static std::function<bool()> rule;
    return rule;
}

void Area::SetSpawnPoint(std::optional<Tech::Vexel::GeTransform> spawnPoint, bool shouldValidate) {
    SpawnPoint = std::move(spawnPoint);
    ShouldValidateSpawnPoint = shouldValidate;
}

RuntimeObjectTrigger& Area::GetTrigger(const std::string& name) const {
    const auto* found = Triggers.Find(name);
    if (!found)
        throw Engine::InvalidArgumentError("The given key '" + name + "' was not present in the dictionary");
    return **found;
}

RuntimeObjectTriggerDoorWay* Area::GetDoorwayToArea(AreaNames area) const {
    auto found = Doorways.find(static_cast<int32_t>(area));
    return found == Doorways.end() ? nullptr : found->second.Get();
}

std::vector<Engine::Ref<RuntimeObjectTriggerDoorWay>> Area::CreateDoorwayPointsList() const {
    std::vector<Engine::Ref<RuntimeObjectTriggerDoorWay>> list;
    for (const auto& [target, doorway] : Doorways)
        if (target != static_cast<int32_t>(AreaNames::Undefined))
            list.push_back(doorway);
    return list;
}

Engine::Scene* Area::LoadedScene() const { return _scene && _scene->IsLoaded() ? _scene.Get() : nullptr; }

void Area::BuildWalkableGround(Engine::Scene& scene) {
    // A builder the content build gave no baked mesh builds one from the floor it covers.
    for (auto* root : scene.RootObjects())
        for (auto* builder : root->GetComponentsInChildren<Engine::NavMeshBuilder>())
            if (!builder->Data())
                builder->BuildNavMesh();
}

int32_t Area::SceneLightmapCount(Engine::Scene& scene) {
    int32_t count = 0;
    for (auto* root : scene.RootObjects())
        for (auto* container : root->GetComponentsInChildren<Engine::LightmapContainer>(true))
            count += std::max<int32_t>(0, container->NumberOfLightmaps);
    return count;
}

Routine Area::LoadAllContent() {
    if (!_data->SceneName().empty()) {
        // The scene's lightmaps go into the table behind those that stay as it starts.
        const int32_t firstLightmap = Engine::LightmapContainer::KeptEntries();
        auto key = AreaMaps::GetAssetKey(AreaName());
        // By key through the mapping table; before the table is read, by the scene's own address.
        auto scene = Tech::Vexel::Assets::Asset::Initialized()
                         ? Tech::Vexel::Assets::Asset::LoadSceneAsync(key)
                         : Tech::Vexel::Assets::Asset::LoadSceneAsync(
                               Tech::Vexel::Assets::AssetKey(Generated::SceneAddresses().at(AreaName())));
        co_yield scene;
        if (scene->Available()) {
            _scene = scene->Value();
            BuildWalkableGround(*_scene);
            // The still scenery draws merged, a mesh for each material and square of ground;
            // after the walkable ground, which is built from the scenery as it was placed.
            Engine::StaticBatching::CombineScenery(*_scene);
            co_yield CloudController::SetupScenesCloudSettings(*this, _data->SceneName());
            LightMapIndex = firstLightmap;
            LightMapCount = SceneLightmapCount(*_scene);
        } else
            Tech::General::Log::Error("The scene of " + Client::Areas::ToString(AreaName()) +
                                      " did not load");
    }
    auto residents = _residents;
    for (auto& resident : residents)
        co_yield resident->PopulateBeforeLoad();
    co_yield Scope::LoadAllContent();
    // The triggers stand in the table's order.
    if (auto& spawn = SpawnTrigger())
        for (auto& [name, trigger] : Triggers)
            spawn(*this, name, *trigger);
    for (auto& resident : residents)
        co_yield resident->PopulateAfterLoad();
}

std::vector<ICameraThreshold*> Area::CameraThresholds() const {
    std::vector<ICameraThreshold*> thresholds;
    for (auto& physical : Physicals())
        if (auto* threshold = dynamic_cast<ICameraThreshold*>(physical.Get());
            threshold && !physical->IsDeleted())
            thresholds.push_back(threshold);
    return thresholds;
}

void Area::CreatePhysicals() {
    Triggers.Clear();
    Doorways.clear();
    _doorwayObjects.clear();
    for (auto& [name, trigger] : _data->TriggerMapping) {
        Triggers.Set(name, trigger);
        if (auto* doorway = dynamic_cast<RuntimeObjectTriggerDoorWay*>(trigger.Get()))
            Doorways[static_cast<int32_t>(doorway->TargetArea)] =
                Engine::Ref<RuntimeObjectTriggerDoorWay>(doorway);
    }
}

Routine Area::Enter() {
    if (auto* scene = LoadedScene())
        Engine::SceneManager::SetActiveScene(*scene);
    if (IsHomeEdition())
        PlayerEntering().Raise(*this);
    auto& arrange = ShouldArrangeLaunchersAndNPCs();
    _shouldArrangeLaunchersAndNPCs = !arrange || arrange();
    if (_shouldArrangeLaunchersAndNPCs && ActivityLauncherManager)
        co_yield ActivityLauncherManager->Establish();
    // Placed sounds need the sound system; before it has started there is nothing to play on.
    if ((IsHomeEdition() || AreaName() == AreaNames::MusicRoom) &&
        Tech::FMOD::FMODController::IsInitialised())
        for (auto& [name, sound] : _data->FMODEventMapping)
            sound->StartIfNotAlready(*this);
    auto residents = _residents;
    for (auto& resident : residents)
        resident->EnterArea();
    IsInstantiated = true;
    if (IsHomeEdition()) {
        // The area's tutorial shows again where it left off, or starts.
        if (Tutorial && !Tutorial->IsDeleted()) {
            if (Tutorial->IsInstatiated())
                Tutorial->Resume();
            else if (Tutorial->IsLoaded())
                Tutorial->Instantiate();
        }
        ContentEntered().Raise(*this);
    }
    co_return;
}

void Area::ExitInternal() {
    auto residents = _residents;
    for (auto& resident : residents)
        resident->ExitArea();
    ContentLeaving().Raise(*this);
    for (auto& [name, sound] : _data->FMODEventMapping)
        sound->Stop();
    // The reset of the launchers' places is not waited for.
    if (_shouldArrangeLaunchersAndNPCs && ActivityLauncherManager)
        ActivityLauncherManager->Teardown();
}

void Area::Exit() {
    ExitInternal();
    if (Tutorial && !Tutorial->IsDeleted())
        Tutorial->Delete();
    Tutorial = nullptr;
    Delete();
}

void Area::OnAreaDeleted(Tech::Flow::Transient&) { CleanUp(); }

void Area::CleanUp() {
    if (_scene && _scene->IsLoaded())
        Engine::SceneManager::UnloadSceneAsync(*_scene);
    _scene = nullptr;
}

void Area::SetVisible(bool visible) {
    if (!visible) {
        _hiddenObjects.clear();
        _hidden = true;
        if (auto* scene = LoadedScene())
            for (auto* root : scene->RootObjects())
                if (root->ActiveSelf()) {
                    root->SetActive(false);
                    _hiddenObjects.emplace_back(root);
                }
        // Every doorway, also one that another to the same area shadows in `Doorways`: its door
        // would stand in the air.
        for (const auto& [name, trigger] : Triggers)
            if (auto found = _doorwayObjects.find(trigger.Get()); found != _doorwayObjects.end())
                HideDoorway(found->second);
        return;
    }
    if (!_hidden)
        return;
    for (auto& weak : _hiddenObjects)
        if (auto object = weak.Lock())
            object->SetActive(true);
    _hiddenObjects.clear();
    _hidden = false;
}

void Area::HideDoorway(const DoorwayObjects& objects) {
    // The door is listed even when it is closed off already, so that showing the area opens it.
    if (auto door = objects.Door.Lock()) {
        door->SetActive(false);
        _hiddenObjects.push_back(objects.Door);
    }
    if (auto trigger = objects.Trigger.Lock(); trigger && trigger->ActiveSelf()) {
        trigger->SetActive(false);
        _hiddenObjects.push_back(objects.Trigger);
    }
}

void Area::AddDoorwayObjects(const RuntimeObjectTriggerDoorWay& doorway, Engine::SceneObject* door,
                             Engine::SceneObject& trigger) {
    DoorwayObjects objects{Engine::Weak<Engine::SceneObject>(door),
                           Engine::Weak<Engine::SceneObject>(&trigger)};
    _doorwayObjects[&doorway] = objects;
    // Doorways stand up after the area's own loading, so a hide may have come first.
    if (_hidden)
        HideDoorway(objects);
}

void Area::Hide() {
    VisibilityChanging().Raise(*this, false);
    SetVisible(false);
}

void Area::Show() {
    VisibilityChanging().Raise(*this, true);
    SetVisible(true);
}

} // namespace Client::Areas
