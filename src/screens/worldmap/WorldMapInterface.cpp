/*
 * Runs the map view: it fills tables keyed by Place from the template's layout, then moves between
 * a resting map and a close-up of one place. HandleInput turns a press into CloseUpTo for a place,
 * or into a delayed Dismiss when the press lands elsewhere. Both go through MagnifyLocaiton for
 * the place and MagnifyMap for the map, and share _selectedLocation, which is null while no place
 * is close. A landmark's button, enabled only in the close-up, raises GoTo with the place and the
 * landmark's position in its list.
 */
#include "screens/worldmap/WorldMapInterface.h"

#include "screens/worldmap/WorldMapScreen.h"

#include "assets/Screens.h"
#include "layouts/CommonScreens.h"

#include "world/player/PlayerOutfitsOwn.h"

#include "framework/assets/Asset.h"
#include "framework/scene/GameCanvas.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Client::Screens::WorldMap {

using Engine::SceneObject;
using Engine::Weak;
using Engine::UI::Button;

namespace {
// Compares by distance with a small tolerance, so rounding left over from a tween does not count
// as a change.
bool Differs(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) > 1e-4f; }
} // namespace

WorldMapInterface::PlayerLocation::PlayerLocation(SceneObject* sceneNode, Engine::UI::Image* image)
    : SceneNode(sceneNode), Image(image) {}

WorldMapInterface::WorldMapInterface(Tech::Vexel::Scope& scope) : Physical(scope) {}
// Defaulted here, where the layout type is complete; the header only forward-declares it.
WorldMapInterface::~WorldMapInterface() = default;

std::optional<Tech::Vexel::Assets::AssetKey> WorldMapInterface::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Screens::Common::WorldMap);
}

SceneObject* WorldMapInterface::LocationObject(Place place) const {
    // Uses find because operator[] would add an entry and is not available on a const map. The
    // result is null for an unknown place and also for an object that has since gone.
    auto it = _locations.find(place);
    return it == _locations.end() ? nullptr : it->second.Get();
}

const std::vector<WorldMapInterface::Link>& WorldMapInterface::Links(Place place) const {
    // A static list, so the returned reference stays valid when the place has no links.
    static const std::vector<Link> none;
    auto it = _links.find(place);
    return it == _links.end() ? none : it->second;
}

Tech::Flow::Routine WorldMapInterface::LoadInternal() {
    co_yield Physical::LoadInternal();
    // The player's marker looks like the child: a boy's or a girl's.
    auto* outfits = Physicals::PlayerOutfitsOwn::Instance();
    // Without an outfits instance this is false and the girl's marker is taken.
    const bool boy = outfits && outfits->PlayerGender() == Physicals::PlayerOutfitsOwn::Gender::Boy;
    using Icons = Client::Assets::Screens::Common_::WorldMapIcons;
    Tech::Vexel::Assets::AssetKey key(boy ? Icons::BoyMarker : Icons::GirlMarker);
    auto loading = Tech::Vexel::Assets::Asset::LoadAsync<Engine::TemplateAsset>(key, &GetScope());
    co_yield loading;
    // A failed load only costs the marker: _instantiatedPlayerMould stays null, and
    // DisplayPlayerIconLocation tests it before each use.
    if (!loading->Available() || !loading->Value())
        co_return;
    auto& marker = GetScope().Instantiate(key);
    _instantiatedPlayerMould = &marker;
    // Kept hidden until DisplayPlayerIconLocation has found a spot to hang it on.
    marker.SetActive(false);
}

void WorldMapInterface::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
    SceneNode().SetActive(true);
    auto& map = *_layout->MapSceneNode.Get();
    // Read before the shrink on the next line, because it is the full size MagnifyMap later
    // returns to. With a template scale of 1 the map starts at 0.9 and grows back to 1.
    _mapInitialScale = map.GetTransform().LocalScale();
    map.GetTransform().SetLocalScale(_mapInitialScale * MapOpenScale);
    // The current location is read when the button is tapped, not when the handler is added.
    if (auto* exit = _layout->ExitButton.Get())
        exit->OnClick.Add(this, [this] { GoTo.Raise(AvatarCurrentLocation, true); });
    MakeLocations();
    // The bedroom's scale stands for the resting scale of every place; MagnifyLocaiton grows from
    // it and shrinks back to it.
    _locationInitialScale = _layout->BedroomSceneNode->GetTransform().LocalScale();
    MakeLinks();
    // Fills the spots that the next call walks through, so the two cannot change places.
    GetPlayerLocations();
    DisplayPlayerIconLocation(true);
    for (auto& [place, links] : _links)
        for (size_t i = 0; i < links.size(); ++i) {
            auto& link = links[i];
            // Copied into a plain variable because place is a structured binding, which a lambda
            // could not capture before C++20.
            Place p = place;
            // The position in the list becomes Location::Index: at the observatory the building is
            // 0 and the rockets are 1.
            int32_t index = static_cast<int32_t>(i);
            auto choose = [this, p, index] {
                MagnifyMap(LocationObject(p), true);
                GoTo.Raise(Location{p, index}, false);
            };
            // A landmark takes taps once its place has come close, never before.
            if (auto* button = link.Button.Get()) {
                button->OnClick.Add(this, choose);
                // Disabled here because the Dismiss below touches buttons only when a place is
                // selected, and none is yet.
                button->SetEnabled(false);
            }
            if (auto* popover = link.Popover.Get()) {
                if (auto* button = popover->GetComponent<Button>())
                    button->OnClick.Add(this, choose);
                popover->SetActive(link.ShouldPopoverAlwaysBeActive && link.ShouldPopoverAlwaysBeActive());
            }
        }
    // Needs _locations filled, and has to run before a place is first brought close, since the
    // map's shift is worked out from these bounds.
    GatherCoordinates();
    auto* marker = _layout->MarkerRectTransform.Get();
    bool placed = false;
    // AvatarCurrentLocation has to be set before instantiation for this marker to appear, as it is
    // placed only here.
    if (AvatarCurrentLocation && marker) {
        const auto& links = Links(AvatarCurrentLocation->Where);
        // The index is checked for sign first, since a negative value cast to size_t would become
        // huge.
        if (AvatarCurrentLocation->Index >= 0 && size_t(AvatarCurrentLocation->Index) < links.size())
            if (auto* button = links[size_t(AvatarCurrentLocation->Index)].Button.Get()) {
                // Hangs the marker under the landmark's button so that it moves and scales with
                // it; the zero local position puts it at the button's origin.
                marker->Owner().SetParent(&button->Owner(), false);
                marker->Owner().GetTransform().SetLocalPosition(glm::vec3(0.0f));
                marker->Owner().SetActive(true);
                placed = true;
            }
    }
    // Hidden when there is no current location, its index is out of range or its landmark has no
    // button.
    if (!placed && marker)
        marker->Owner().SetActive(false);
    // Brings the landmarks to rest at once: animators off without a reset or delay, and images
    // closed to raycasts.
    Dismiss(false);
    // The map grows to its full size as it opens.
    MagnifyMap(nullptr, false);
}

// Maps each place to the object that HandleInput looks for among the raycast hits. The hit has to
// be this very object; a hit on one of its children does not select the place.
void WorldMapInterface::MakeLocations() {
    auto& l = *_layout;
    _locations = {
        {Place::World_School, l.SchoolSceneNode},
        {Place::World_Garden, l.GardenSceneNode},
        {Place::World_Farm, l.FarmSceneNode},
        {Place::World_Treehouse, l.TreehouseSpaceSceneNode},
        {Place::World_FencedMushroom, l.MushroomRanchSceneNode},
        {Place::World_CaveFront, l.MonsterPlaceSceneNode},
        {Place::Bedroom, l.BedroomSceneNode},
        {Place::FormalGarden, l.FormalGardenSceneNode},
        {Place::MusicHall, l.MusicHallSceneNode},
        {Place::Kitchen, l.KitchenSceneNode},
        {Place::Observatory, l.ObservatorySceneNode},
        {Place::Pond, l.PondSceneNode},
        {Place::RobotStation, l.RobotPlaceSceneNode},
        {Place::OrvaneMart, l.OrvaneMartSceneNode},
    };
}

// Lists the landmarks of each place. The order inside a list matters, because the position is sent
// out as Location::Index and is used again to pick an entry in WorldMapLocation's table and a spot
// in _playerMarkerLocations.
void WorldMapInterface::MakeLinks() {
    auto& l = *_layout;
    auto link = [](Weak<SceneObject> node, Weak<Engine::UI::Image> image, Weak<Button> button, bool never) {
        Link made{node, image, button, nullptr, nullptr, nullptr};
        // Links made with false keep both functions empty. Callers test a function before calling
        // it, since an empty std::function throws, so empty also means not shown.
        if (never) {
            made.ShouldPopoverActive = &ShouldNeverActive;
            made.ShouldPopoverAlwaysBeActive = &ShouldNeverActive;
        }
        return made;
    };
    _links.clear();
    _links[Place::World_School] = {
        link(l.SchoolObjectSceneNode, l.SchoolObjectImage, l.SchoolObjectButton, true)};
    _links[Place::World_Garden] = {link(l.TreeSceneNode, l.TreeImage, l.TreeButton, false)};
    _links[Place::World_Farm] = {link(l.PigSceneNode, l.PigImage, l.PigButton, true)};
    _links[Place::World_Treehouse] = {link(l.TreehouseSceneNode, l.TreehouseImage, l.TreehouseButton, false)};
    _links[Place::World_FencedMushroom] = {
        link(l.MushroomSceneNode, l.MushroomImage, l.MushroomButton, false)};
    _links[Place::World_CaveFront] = {link(l.MonsterSceneNode, l.MonsterImage, l.MonsterButton, false)};
    _links[Place::Bedroom] = {link(l.BedSceneNode, l.BedImage, l.BedButton, true)};
    _links[Place::FormalGarden] = {link(l.ArtSceneNode, l.ArtImage, l.ArtButton, false)};
    _links[Place::MusicHall] = {link(l.InstrumentSceneNode, l.InstrumentImage, l.InstrumentButton, true)};
    _links[Place::Kitchen] = {link(l.FoodSceneNode, l.FoodImage, l.FoodButton, false)};
    // The only place with two landmarks: index 0 is the building and index 1 the rockets, in step
    // with the two observatory entries in the other tables.
    _links[Place::Observatory] = {link(l.BuildingSceneNode, l.BuildingImage, l.BuildingButton, false),
                                  link(l.RocketsSceneNode, l.RocketsImage, l.RocketsButton, false)};
    _links[Place::Pond] = {link(l.FishSceneNode, l.FishImage, l.FishButton, false)};
    _links[Place::RobotStation] = {link(l.RobotSceneNode, l.RobotImage, l.RobotButton, false)};
    // The place object doubles as the landmark's node here, so the animator and the particle child
    // are looked for on the place itself.
    _links[Place::OrvaneMart] = {link(l.OrvaneMartSceneNode, l.MartImage, l.MartButton, false)};
}

// Lists the spots where the avatar's marker can hang, in the same order as the links: for the
// observatory, index 1 is the fireworks spot.
void WorldMapInterface::GetPlayerLocations() {
    auto& l = *_layout;
    _playerMarkerLocations = {
        {Place::World_School, {l.PlayerMarkerSchoolSceneNode}},
        {Place::World_Garden, {l.PlayerMarkerGardenSceneNode}},
        {Place::World_Farm, {l.PlayerMarkerFarmSceneNode}},
        {Place::World_Treehouse, {l.PlayerMarkerTreeSceneNode}},
        {Place::World_FencedMushroom, {l.PlayerMarkerMushroomSceneNode}},
        {Place::World_CaveFront, {l.PlayerMarkerMonsterSceneNode}},
        {Place::Bedroom, {l.PlayerMarkerBedroomSceneNode}},
        {Place::FormalGarden, {l.PlayerMarkerFormalGardenSceneNode}},
        {Place::MusicHall, {l.PlayerMarkerHallSceneNode}},
        {Place::Kitchen, {l.PlayerMarkerKitchenSceneNode}},
        {Place::Observatory, {l.PlayerMarkerObservatorySceneNode, l.PlayerMarkerFireworksSceneNode}},
        {Place::Pond, {l.PlayerMarkerPondSceneNode}},
        {Place::RobotStation, {l.PlayerMarkerRobotSceneNode}},
        {Place::OrvaneMart, {l.PlayerMarkerMartSceneNode}},
    };
}

// Reacts only in the frame a press begins. It walks the raycast hits in the order given and ends
// in one of three ways: another place is brought close, a press on the selected place changes
// nothing, or a dismissal is scheduled.
void WorldMapInterface::HandleInput() {
    bool down = Engine::Input::GetMouseButtonDown(0);
    if (!down)
        for (size_t i = 0; i < Engine::Input::TouchCount() && !down; ++i)
            down = Engine::Input::GetTouch(i).Phase == Engine::TouchPhase::Began;
    auto* events = Engine::UI::EventSystem::Current();
    if (!down || !events)
        return;
    Engine::UI::PointerEventData data;
    data.Position = Engine::Input::MousePosition();
    // While a finger is down, the first touch gives the position instead of the mouse.
    if (Engine::Input::TouchCount() > 0)
        data.Position = Engine::Input::GetTouch(0).Position;
    auto hits = events->RaycastAll(data);
    std::optional<Place> found;
    bool stopped = false;
    SceneObject* selected = _selectedLocation.Get();
    for (const auto& hit : hits) {
        SceneObject* h = hit.Object.Get();
        if (!h)
            continue;
        // The selected place is passed over, so that a place lying under it can still be chosen.
        if (selected && h == selected)
            continue;
        for (auto& [place, links] : _links)
            for (auto& link : links)
                if (link.Popover.Get() == h)
                    stopped = true;
        if (stopped)
            break;
        for (auto& [place, location] : _locations)
            if (location.Get() == h) {
                found = place;
                break;
            }
        if (found)
            break;
    }
    if (found) {
        CloseUpTo(*found);
        return;
    }
    // No other place was hit. If the selected one is among the hits, the press was inside the
    // close-up, and it stays open.
    if (selected)
        for (const auto& hit : hits)
            if (hit.Object.Get() == selected)
                return;
    // The view may be gone when the delay ends, so the callback holds it weakly and checks that it
    // is still instantiated. Until then the buttons stay as they are, since it is Dismiss that
    // turns them off.
    Engine::Weak<WorldMapInterface> self(this);
    NewScheduleOnce(DismissDelayMs, [self] {
        if (auto* view = self.Get(); view && !view->IsDeleted() && view->IsInstatiated())
            view->Dismiss(true);
    });
}

// Walks all places, not just the chosen one, so that one call both opens the new close-up and puts
// the previous one back.
void WorldMapInterface::CloseUpTo(Place chosen) {
    for (auto& [place, location] : _locations) {
        bool selected = place == chosen;
        std::vector<Weak<Button>> buttons;
        for (auto& link : _links[place]) {
            // Only the chosen place's landmarks catch raycasts; elsewhere a press passes through
            // the landmark to what lies beneath.
            if (auto* image = link.Image.Get())
                image->SetRaycastTarget(selected);
            buttons.push_back(link.Button);
            if (auto* popover = link.Popover.Get()) {
                popover->SetActive(selected && link.ShouldPopoverActive && link.ShouldPopoverActive());
                buttons.emplace_back(popover->GetComponent<Button>());
            }
            auto* node = link.SceneNode.Get();
            auto* animator = node ? node->GetComponent<Engine::Animator>() : nullptr;
            if (animator) {
                // Puts a landmark that is not chosen back to its starting pose; its animator is
                // switched off only when the delay below has passed.
                if (!selected)
                    animator->Rebind();
                // Held weakly because the node or the animator may be destroyed before the
                // scheduled call runs.
                Weak<SceneObject> weakNode(node);
                Weak<Engine::Animator> weakAnimator(animator);
                NewScheduleOnce(ParticleDelayMs, [weakNode, weakAnimator, selected] {
                    if (auto* n = weakNode.Get())
                        SetActiveChildParticle(*n, selected);
                    if (auto* a = weakAnimator.Get())
                        a->SetEnabled(selected);
                });
            }
        }
        if (auto* object = location.Get()) {
            // For the chosen place this also records _selectedLocation, replacing the earlier one.
            MagnifyLocaiton(*object, selected, buttons);
            if (selected)
                MagnifyMap(object, false);
        }
    }
}

// Scales one place up or down and switches the given buttons to match. Growing enables them at the
// end of the tween, while shrinking disables them at the start, so no landmark takes a tap while
// its place is moving away. Only growing sets _selectedLocation; clearing it is left to Dismiss.
void WorldMapInterface::MagnifyLocaiton(SceneObject& location, bool magnify,
                                        const std::vector<Weak<Button>>& buttons) {
    if (magnify) {
        _selectedLocation = &location;
        // As the last sibling the place is drawn over its neighbours once it has grown.
        location.SetAsLastSibling();
        Engine::TweenOptions grow;
        grow.Time = _closeUpTweenDuration;
        grow.Ease = Engine::EaseType::OutBounce;
        // Captures the list by value, since the caller's vector is gone long before the tween
        // completes.
        grow.OnComplete = [buttons] {
            for (auto& b : buttons)
                if (auto* button = b.Get())
                    button->SetEnabled(true);
        };
        // The target is built from the resting scale, not the present one, so repeated calls do
        // not add up.
        Engine::Tweener::ScaleTo(location, _locationInitialScale * _closeUpObjectScale, grow);
        return;
    }
    for (auto& b : buttons)
        if (auto* button = b.Get())
            button->SetEnabled(false);
    if (Differs(location.GetTransform().LocalScale(), glm::vec3(1.0f))) {
        Engine::TweenOptions shrink;
        // Going back takes half the time of growing: 0.25 seconds against 0.5.
        shrink.Time = _closeUpTweenDuration / 2.0f;
        shrink.Ease = Engine::EaseType::Linear;
        Engine::Tweener::ScaleTo(location, _locationInitialScale, shrink);
    }
}

// Moves the map towards a place, or back to its resting scale and the origin when location is
// null. With a duration of 0.5 the move takes 0.375 seconds, so the map settles before the place
// has finished growing.
void WorldMapInterface::MagnifyMap(SceneObject* location, bool further) {
    auto& map = *_layout->MapSceneNode.Get();
    Engine::TweenOptions move;
    move.Time = _closeUpTweenDuration * 0.75f;
    move.Ease = Engine::EaseType::Linear;
    move.IsLocal = true;
    glm::vec3 scale = _mapInitialScale, position(0.0f);
    if (location) {
        // Both factors apply to the initial scale: from 1 the map goes to 1.2 for a place and to
        // 1.5 for a chosen landmark.
        scale = _mapInitialScale * (further ? _mapMagnifyScaleFuther : _mapMagnifyScale);
        position = GetMapPositionToMakeTheCameraLookCloserTo(*location);
    }
    // Without a location a tween starts only if something has to change, so dismissing a map
    // already at rest starts none.
    if (location || Differs(map.GetTransform().LocalScale(), scale))
        Engine::Tweener::ScaleTo(map, scale, move);
    if (Differs(map.GetTransform().LocalPosition(), position))
        Engine::Tweener::MoveTo(map, position, move);
}

// Shifts the map against the place's offset, in proportion to how far out the place lies on each
// axis. With a map 1000 wide, an initial scale of 1, the place at x 200 and the furthest at 400,
// the shift is 1000 * 0.2 * 0.5 * -0.3 = -30. At x -200 with the furthest at -400 it is +30.
glm::vec3 WorldMapInterface::GetMapPositionToMakeTheCameraLookCloserTo(SceneObject& location) const {
    glm::vec3 p = location.GetTransform().LocalPosition();
    auto axis = [&](int i) {
        float b = p[i] < 0 ? _minCoordinate[i] : _maxCoordinate[i];
        float s = p[i] < 0 ? MapPositionLocationScale : -MapPositionLocationScale;
        // Happens when no place lies on the positive side of the axis and this one is at 0;
        // dividing would give no usable number.
        if (b == 0.0f)
            return 0.0f;
        return _mapSize[i] * (_mapInitialScale[i] * _mapMagnifyScale - 1.0f) * (p[i] / b) * s;
    };
    return {axis(0), axis(1), 0.0f};
}

// Measures the map and the box around all places. The box starts at zero and so includes the
// origin, which keeps p / b in the shift formula between 0 and 1. Without a map rect the size
// stays as it was, zero at first, and then the map is not shifted.
void WorldMapInterface::GatherCoordinates() {
    if (auto* rect = _layout->MapRectTransform.Get())
        _mapSize = rect->Size();
    _minCoordinate = _maxCoordinate = glm::vec3(0.0f);
    for (auto& [place, location] : _locations)
        if (auto* object = location.Get()) {
            glm::vec3 p = object->GetTransform().LocalPosition();
            _minCoordinate =
                glm::vec3(std::min(_minCoordinate.x, p.x), std::min(_minCoordinate.y, p.y), 0.0f);
            _maxCoordinate =
                glm::vec3(std::max(_maxCoordinate.x, p.x), std::max(_maxCoordinate.y, p.y), 0.0f);
        }
}

// Ends the close-up and brings each landmark to rest. With resetAnim the animators return to their
// starting pose and are switched off after the short delay together with the particles; without it
// they stop where they are and the particles are left alone.
void WorldMapInterface::Dismiss(bool resetAnim) {
    std::vector<Weak<Button>> buttons;
    for (auto& [place, links] : _links)
        for (auto& link : links) {
            auto* node = link.SceneNode.Get();
            if (auto* animator = node ? node->GetComponent<Engine::Animator>() : nullptr) {
                if (resetAnim) {
                    animator->Rebind();
                    Weak<SceneObject> weakNode(node);
                    Weak<Engine::Animator> weakAnimator(animator);
                    NewScheduleOnce(ParticleDelayMs, [weakNode, weakAnimator] {
                        if (auto* n = weakNode.Get())
                            SetActiveChildParticle(*n, false);
                        if (auto* a = weakAnimator.Get())
                            a->SetEnabled(false);
                    });
                } else {
                    animator->SetEnabled(false);
                }
            }
            // Gathered from all places, so a button of any landmark is disabled and not just those
            // of the selected place.
            buttons.push_back(link.Button);
            if (auto* popover = link.Popover.Get()) {
                popover->SetActive(link.ShouldPopoverAlwaysBeActive && link.ShouldPopoverAlwaysBeActive());
                buttons.emplace_back(popover->GetComponent<Button>());
            }
            if (auto* image = link.Image.Get())
                image->SetRaycastTarget(false);
        }
    MagnifyMap(nullptr, false);
    // Without a selected place nothing is shrunk and the buttons keep their state.
    if (auto* selected = _selectedLocation.Get()) {
        MagnifyLocaiton(*selected, false, buttons);
        // Cleared after the shrink, so the next press on this place counts as a new choice instead
        // of being passed over.
        _selectedLocation = nullptr;
    }
}

// Looks only at direct children and takes the first one named "Particle"; without one nothing
// happens.
void WorldMapInterface::SetActiveChildParticle(SceneObject& object, bool active) {
    SceneObject* particle = nullptr;
    for (const auto& child : object.Children())
        if (child->Name() == "Particle") {
            particle = child.Get();
            break;
        }
    if (!particle)
        return;
    if (auto* system = particle->GetComponent<Engine::ParticleSystem>()) {
        // Switching off only ends the looping, so particles already in the air can play out
        // instead of vanishing.
        system->main.loop = active;
        if (active)
            system->Play();
        return;
    }
    // A child without a particle system is simply shown or hidden.
    particle->SetActive(active);
}

// Shows the one spot that matches the avatar's location, hides the others and hangs the loaded
// marker on it. If the marker did not load, the spot itself is still switched.
void WorldMapInterface::DisplayPlayerIconLocation(bool enabled) {
    auto* marker = _instantiatedPlayerMould.Get();
    if (!enabled) {
        for (auto& [place, markers] : _playerMarkerLocations)
            for (auto& m : markers)
                if (auto* o = m.Get())
                    o->SetActive(false);
        if (marker)
            marker->SetActive(false);
        return;
    }
    auto current = WorldMapScreen::DetermineCurrentLocation();
    for (auto& [place, markers] : _playerMarkerLocations)
        for (size_t i = 0; i < markers.size(); ++i) {
            auto* o = markers[i].Get();
            if (!o)
                continue;
            // Place and index must both match. A negative index becomes a huge size_t and matches
            // no spot.
            bool here = current && current->Where == place && size_t(current->Index) == i;
            o->SetActive(here);
            if (here && marker) {
                marker->SetActive(true);
                marker->SetParent(o, false);
                marker->GetTransform().SetLocalPosition(glm::vec3(0.0f));
            }
        }
    // An area the map does not know has no place to show the avatar at.
    if (!current && marker)
        marker->SetActive(false);
}

} // namespace Client::Screens::WorldMap
