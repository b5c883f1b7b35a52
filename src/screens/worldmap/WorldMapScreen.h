#pragma once

#include "screens/worldmap/CloudTransition.h"
#include "screens/worldmap/WorldMapInterface.h"

#include "world/cameras/Cinecamera.h"

#include "framework/scene/Screen.h"

namespace Client::Screens {
class ScreenEffect;
}
namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Screens::WorldMap {

/// The home edition's fast travel: clouds close over the world, the map opens behind them, and
/// a tapped landmark takes the child there while the clouds cover the screen again.
class WorldMapScreen : public Tech::Vexel::ScreenKind<WorldMapScreen, Tech::Vexel::Screen> {
public:
    static constexpr float ZoomOutUnit = 10.0f;

    WorldMapScreen();
    ~WorldMapScreen() override;

    /// The avatar's place on the map, or none in an area the map does not show.
    static std::optional<Location> DetermineCurrentLocation();

    WorldMapInterface* Interface() const { return _interface.Get(); }
    VarnyCloudTransition* Transition() const { return _transition.Get(); }
    const WorldMapLocation::LocationData* Destination() const { return _destination; }
    /// From the moment the child picks a place or closes the map until it has gone: the clouds,
    /// and the trip to the place, are under way.
    bool IsClosing() const noexcept { return _closing; }

    void HandleInput() override;

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    void PostLoad() override;
    bool ShouldShowLoadingIcon() const override { return false; }

private:
    void CameraZoomOut();
    void InstantiateMap();
    void DisableClouds();
    void HandleGoTo(std::optional<Location> location, bool dismiss);
    void CloseWorldMap();
    void CloseWorldMapThenRunToTheDestination();
    void MoveToTheDestinationThenCloseWorldMap();
    void CloseWorldMapThenTeleportToTheDestination();
    Tech::Flow::Routine CloseWorldMapInternal();
    Tech::Flow::Routine MoveToDestinationThenCloseWorldMapInternal();
    Tech::Flow::Routine CloseWorldMapThenTeleportToTheDestinationInternal();
    Tech::Flow::Routine CameraZoomBackIn();
    Tech::Flow::Routine WaitForTheWipe();
    void Leave();

    Engine::Ref<WorldMapInterface> _interface;
    Engine::Ref<VarnyCloudTransition> _transition;
    const WorldMapLocation::LocationData* _destination = nullptr;
    std::optional<Location> _chosen;
    Engine::Ref<Tech::FMOD::FMODEvent> _bgm;
    Engine::Ref<ScreenEffect> _teleportStartEffect;
    Engine::Ref<ScreenEffect> _teleportLandEffect;
    /// Where the camera stood before it pulled back, put back as the avatar lands.
    /// The game camera's data moved along its view to `distance` from the child; none unless the
    /// game camera follows the child.
    static Engine::Ref<EditorWorldData::RuntimeObjectCamera> FollowCameraAt(float extraDistance);
    /// The view gliding back while the clouds close.
    Engine::Ref<Cinecameras::Cinecamera> _cinecamera;
    Engine::Subscription _goTo;
    Engine::Subscription _instantiateMap, _disableClouds, _loadDest;
    bool _leaving = false;
    bool _closing = false;
};

} // namespace Client::Screens::WorldMap
