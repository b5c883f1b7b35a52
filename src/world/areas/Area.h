#pragma once

#include "world/areas/AreaData.h"
#include "world/areas/AreaLaunchers.h"
#include "world/areas/AreaResident.h"
#include "world/areas/TreasureHuntAreaData.h"

#include "framework/engine/GeTransform.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include <map>
#include <optional>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Client::Areas {

class ICameraThreshold;

/// A region of the world: its scene, its world data and what lives in it while it is loaded.
/// Only the area manager creates, enters and exits areas.
class Area : public Tech::Vexel::Scope {
public:
    /// The doorways of the area by the area each leads to; a later one to the same area wins.
    std::map<int32_t, Engine::Ref<EditorWorldData::RuntimeObjectTriggerDoorWay>> Doorways;
    std::optional<Tech::Vexel::GeTransform> SpawnPoint;
    bool ShouldValidateSpawnPoint = false;
    /// Where the area's own lightmaps start in the lightmap table, and how many its scene has.
    int32_t LightMapIndex = 0;
    int32_t LightMapCount = 0;
    bool IsInstantiated = false;
    /// The area's activity launchers; none until a maker is installed.
    Engine::Ref<IActivityLauncherManager> ActivityLauncherManager;
    /// Every trigger of the data, by name, in table order.
    Engine::OrderedMap<std::string, Engine::Ref<EditorWorldData::RuntimeObjectTrigger>> Triggers;
    /// The area's tutorial, made with its objects by the areas that have one; it shows when the
    /// area is entered in the home edition.
    Engine::Ref<Tech::Vexel::Physical> Tutorial;

    AreaData& Data() const { return *_data; }
    /// An area loads behind its transition, never behind the loading icon.
    bool ShouldShowLoadingIcon() const override { return false; }
    virtual AreaNames AreaName() const = 0;
    /// The camera the area is seen through when nothing else asks for one.
    virtual Engine::Ref<EditorWorldData::RuntimeObjectCamera> DefaultCamera() const = 0;
    virtual Engine::Ref<EditorWorldData::RuntimeObjectCrowdGroup> CrowdGroup() const { return nullptr; }
    /// The spots the characters of the area like best; none for areas in general.
    virtual Engine::Ref<EditorWorldData::RuntimeObjectGroup> PopularNpcSpotsGroup() const { return nullptr; }
    virtual Engine::Ref<EditorWorldData::RuntimeObjectGroup> ActivityLauncherGroup() const { return nullptr; }
    /// What the area offers the day's letter hunt; none for areas in general.
    virtual Engine::Ref<TreasureHunt::AreaData::ITreasureHuntAreaData> TreasureHuntData() const {
        return nullptr;
    }
    /// The footstep surface of the world bank's footstep parameter.
    virtual const char* SurfaceType() const { return "Short_Grass"; }

    void SetSpawnPoint(std::optional<Tech::Vexel::GeTransform> spawnPoint, bool shouldValidate);
    /// The trigger spawned under a key's name; a name not in the table is an error.
    EditorWorldData::RuntimeObjectTrigger& GetTrigger(const std::string& name) const;
    template <class E>
        requires std::is_enum_v<E>
    EditorWorldData::RuntimeObjectTrigger& GetTrigger(E key) const {
        return GetTrigger(Engine::EnumName(key));
    }
    /// The area's camera threshold lines that stand, in trigger-table order.
    std::vector<ICameraThreshold*> CameraThresholds() const;
    /// The doorway that leads to an area, or null.
    EditorWorldData::RuntimeObjectTriggerDoorWay* GetDoorwayToArea(AreaNames area) const;
    /// Every doorway that leads somewhere, in map order.
    std::vector<Engine::Ref<EditorWorldData::RuntimeObjectTriggerDoorWay>> CreateDoorwayPointsList() const;

    Engine::Scene* LoadedScene() const;
    virtual Tech::Flow::Routine Enter();
    virtual void Exit();
    void SetVisible(bool visible);
    void Hide();
    void Show();
    /// A doorway of the area stands as these scene objects (the door's may be null): they hide
    /// and show with the area's scene, and one that stands up while the area is hidden stays
    /// hidden until it shows.
    void AddDoorwayObjects(const EditorWorldData::RuntimeObjectTriggerDoorWay& doorway,
                           Engine::SceneObject* door, Engine::SceneObject& trigger);

    /// Raised as the player is to be moved into an entered area (the player and the
    /// characters of the world listen).
    static Engine::Event<Area&>& PlayerEntering();
    /// How a trigger is brought to life in the scene; supplied by the world's actors. Without
    /// one the data alone stands for the trigger.
    /// Raised at the end of an area's entry in the home edition, once its own things stand;
    /// the things of the world that follow areas (the word objects) listen.
    static Engine::Event<Area&>& ContentEntered();
    /// Raised as an area is left, before its placed things stop.
    static Engine::Event<Area&>& ContentLeaving();
    /// Raised by `Hide` (false) and `Show` (true) before the scene's objects change, so that
    /// what an area shows outside its scene (its word objects) hides and shows with it.
    static Engine::Event<Area&, bool>& VisibilityChanging();
    using TriggerSpawner =
        std::function<void(Area&, const std::string&, EditorWorldData::RuntimeObjectTrigger&)>;
    static TriggerSpawner& SpawnTrigger();
    /// Whether the application is the home edition; entry then places sounds for every area.
    static bool& IsHomeEdition();
    /// Makes each new area's launcher manager; supplied by the launchers of the world.
    using LauncherManagerMaker = std::function<Engine::Ref<IActivityLauncherManager>(Area&)>;
    static LauncherManagerMaker& MakeLauncherManager();
    /// Whether an entry places the launchers (and a later exit removes them): not in the
    /// learning journey, nor while an activity runs that is not exiting. Empty: always.
    static std::function<bool()>& ShouldArrangeLaunchersAndNPCs();
    /// Whether the latest entry arranged the launchers and characters.
    bool ArrangedLaunchersAndNPCs() const noexcept { return _shouldArrangeLaunchersAndNPCs; }

    /// The resident of a registered kind (the characters' manager, the crowd), or null.
    template <class T>
    T* Resident() const {
        for (auto& resident : _residents)
            if (auto* found = dynamic_cast<T*>(resident.Get()))
                return found;
        return nullptr;
    }

protected:
    Area();
    void OnConstructed() override;
    Tech::Flow::Routine LoadAllContent() override;
    void CreatePhysicals() override;
    void ExitInternal();
    void CleanUp();

private:
    /// Builds the walkable mesh of every navigation builder in the scene that has none baked.
    static void BuildWalkableGround(Engine::Scene& scene);
    static int32_t SceneLightmapCount(Engine::Scene& scene);
    void OnAreaDeleted(Tech::Flow::Transient&);

    Engine::Ref<AreaData> _data;
    std::vector<Engine::Ref<AreaResident>> _residents;
    Engine::Ref<Engine::Scene> _scene;
    std::vector<Engine::Weak<Engine::SceneObject>> _hiddenObjects;
    struct DoorwayObjects {
        Engine::Weak<Engine::SceneObject> Door;
        Engine::Weak<Engine::SceneObject> Trigger;
    };
    /// By the doorway's record in `Triggers`.
    std::map<const EditorWorldData::RuntimeObjectTrigger*, DoorwayObjects> _doorwayObjects;
    void HideDoorway(const DoorwayObjects& objects);
    bool _hidden = false;
    bool _shouldArrangeLaunchersAndNPCs = false;
};

} // namespace Client::Areas
