/*
 * Declares the map view, whose state is three tables keyed by Place: the place objects, their
 * landmarks and the avatar's spots. Entries in a place's list are told apart by position, which is
 * the Index of a Location, so the lists must keep the same order. The owner sets
 * AvatarCurrentLocation before instantiation, calls HandleInput, which the view never calls
 * itself, and listens to GoTo.
 */
#pragma once

#include "screens/worldmap/WorldMapLocation.h"

#include "framework/scene/Physical.h"

#include <functional>
#include <map>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
namespace Client::Layouts::Screens::Common::WorldMap {
class WorldMapLayout;
}

namespace Client::Screens::WorldMap {

/// The painted map of the world: a tap on a place brings it close, a tap on one of its
/// landmarks sends the child there, the exit button leaves.
class WorldMapInterface : public Tech::Vexel::Physical {
public:
    using Layout = Client::Layouts::Screens::Common::WorldMap::WorldMapLayout;

    // One landmark of a place. Its parts are held weakly, so each use has to check that the object
    // still exists.
    struct Link {
        Engine::Weak<Engine::SceneObject> SceneNode;
        Engine::Weak<Engine::UI::Image> Image;
        Engine::Weak<Engine::UI::Button> Button;
        Engine::Weak<Engine::SceneObject> Popover;
        // Asked when the landmark's place is brought close; an empty function counts as false.
        std::function<bool()> ShouldPopoverActive;
        // Asked while the map is at rest, after instantiation and on Dismiss; an empty function
        // counts as false.
        std::function<bool()> ShouldPopoverAlwaysBeActive;
    };
    struct PlayerLocation {
        PlayerLocation(Engine::SceneObject* sceneNode, Engine::UI::Image* image);
        Engine::Weak<Engine::SceneObject> SceneNode;
        Engine::Weak<Engine::UI::Image> Image;
    };
    static bool ShouldNeverActive() { return false; }
    static bool ShouldAlwaysActive() { return true; }

    static constexpr float MapOpenScale = 0.9f;
    // Share of the map's extra size by which it is shifted for a place at the very edge.
    static constexpr float MapPositionLocationScale = 0.3f;
    static constexpr int DismissDelayMs = 200;
    static constexpr int ParticleDelayMs = 24;

    explicit WorldMapInterface(Tech::Vexel::Scope& scope);
    ~WorldMapInterface() override;

    /// Raised with the chosen location (dismiss false) or with the current one on leaving
    /// (dismiss true; no location when the avatar stands where the map has no place).
    Engine::Event<std::optional<Location>, bool> GoTo;
    std::optional<Location> AvatarCurrentLocation;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    void HandleInput();
    void Dismiss(bool resetAnim);
    void CloseUpTo(Place place);

    Engine::SceneObject* SelectedLocation() const { return _selectedLocation.Get(); }
    Engine::SceneObject* LocationObject(Place place) const;
    const std::vector<Link>& Links(Place place) const;
    // Valid only after PostInstantiate, as the layout is dereferenced without a test.
    const Layout& GetLayout() const { return *_layout; }

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    void MakeLocations();
    void MakeLinks();
    void GetPlayerLocations();
    void MagnifyLocaiton(Engine::SceneObject& location, bool magnify,
                         const std::vector<Engine::Weak<Engine::UI::Button>>& buttons);
    void MagnifyMap(Engine::SceneObject* location, bool further);
    glm::vec3 GetMapPositionToMakeTheCameraLookCloserTo(Engine::SceneObject& location) const;
    void GatherCoordinates();
    static void SetActiveChildParticle(Engine::SceneObject& object, bool active);
    void DisplayPlayerIconLocation(bool enabled);

    float _closeUpObjectScale = 1.5f;
    // Base time in seconds for the tweens: a place shrinks in half of it and the map moves in
    // three quarters.
    float _closeUpTweenDuration = 0.5f;
    std::map<Place, Engine::Weak<Engine::SceneObject>> _locations;
    std::map<Place, std::vector<Link>> _links;
    std::map<Place, std::vector<Engine::Weak<Engine::SceneObject>>> _playerMarkerLocations;
    std::unique_ptr<Layout> _layout;
    // Null while no place is close; HandleInput uses it to tell a press inside the close-up from
    // one outside.
    Engine::Weak<Engine::SceneObject> _selectedLocation;
    glm::vec3 _mapInitialScale{1.0f};
    glm::vec3 _locationInitialScale{1.0f};
    float _mapMagnifyScale = 1.2f;
    float _mapMagnifyScaleFuther = 1.5f;
    glm::vec2 _mapSize{0.0f};
    glm::vec3 _minCoordinate{0.0f}, _maxCoordinate{0.0f};
    // Stays null when the marker's template could not be loaded.
    Engine::Weak<Engine::SceneObject> _instantiatedPlayerMould;
};

} // namespace Client::Screens::WorldMap
