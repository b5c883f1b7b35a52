/*
 * Runs the map from opening to closing, driven by events of the cloud transition. PostLoad notes
 * where the avatar stands, pulls the camera back and starts the clouds; their first event brings
 * up the map, a later one puts the clouds aside. A choice or a dismissal then picks one of four
 * closing actions, which waits for the clouds to report that the destination may load. The
 * routines behind those actions share _destination and _transition, and meet in WaitForTheWipe and
 * Leave, which takes the screen down.
 */
#include "screens/worldmap/WorldMapScreen.h"

#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"

#include "world/cameras/CameraControllers.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/GameCamera.h"

#include "screens/effects/ScreenEffect.h"

#include "SoundKeys.h"
#include "assets/Common.h"

#include "app/animation/Animation.h"
#include "world/areas/AreaManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "framework/flow/Barrier.h"
#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

namespace Client::Screens::WorldMap {

using Tech::Flow::Routine;
using Tech::Flow::Transient;
using Tech::Vexel::ScreenManager;
using Kid =
    Animations::World::Physicals::Actors::Player::StudentAnimController::StudentAnimControllerAnimations;

namespace {
/// The avatar's move when it leaves and when it lands.
const Animation& TeleportStart() { return Kid::TeleportStart; }
const Animation& TeleportEnd() { return Kid::TeleportEnd; }
constexpr float ZoomSeconds = 1.5f;
} // namespace

// The header merely forward-declares ScreenEffect and FMODEvent, so constructor and destructor are
// defined here, where the types behind those Ref members are complete.
WorldMapScreen::WorldMapScreen() = default;
WorldMapScreen::~WorldMapScreen() = default;

// Searches in two passes. The first wants the avatar inside a named trigger volume of the current
// area and returns the entry's position in its list as Index. The second settles for the first
// place whose leading entry lies in that area, with Index 0. Table order decides when several
// entries would match.
std::optional<Location> WorldMapScreen::DetermineCurrentLocation() {
    auto* player = Client::Physicals::Player::Current();
    auto* areas = Areas::AreaManager::Instance();
    if (!player || !player->IsInstatiated() || !areas || !areas->Current())
        return std::nullopt;
    glm::vec3 p = player->Position();
    Areas::AreaNames area = areas->Current()->AreaName();
    for (const auto& [place, list] : WorldMapLocation::Mapper())
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& entry = list[i];
            if (entry.AreaName != area || !entry.ColliderSceneNodeName)
                continue;
            auto volume = WorldMapLocation::Volume(area, *entry.ColliderSceneNodeName);
            // The tested point is lifted by half a unit, so a position of (2, 0, 3) is checked as
            // (2, 0.5, 3) and not right on the bottom face of a box that starts at height 0.
            if (volume && WorldMapLocation::Contains(*volume, p + glm::vec3(0, 0.5f, 0)))
                return Location{place, static_cast<int32_t>(i)};
        }
    for (const auto& [place, list] : WorldMapLocation::Mapper())
        if (!list.empty() && list.front().AreaName == area)
            return Location{place, 0};
    return std::nullopt;
}

void WorldMapScreen::CreatePhysicals() {
    _interface = Engine::New<WorldMapInterface>(*this);
    _transition = Engine::New<VarnyCloudTransition>(*this);
    // Without an initialised FMOD the event stays null, which is why InstantiateMap checks _bgm
    // before playing it.
    if (Tech::FMOD::FMODController::IsInitialised())
        _bgm = Engine::New<Tech::FMOD::FMODEvent>(
            Client::FMOD::SoundKey(Client::FMOD::Banks::World::bgm::World::bgm_OverworldMap), this, false,
            false, true);
}

Routine WorldMapScreen::LoadAllContent() {
    // The two effects belong to the avatar and stay with it after the map has gone.
    if (auto* player = Client::Physicals::Player::Current()) {
        using Effects = Client::Assets::Common::Effects;
        auto& scope = player->GetScope();
        _teleportLandEffect = Engine::New<ScreenEffect>(
            scope, Tech::Vexel::Assets::AssetKey(Effects::TeleportLandEffect), false);
        _teleportStartEffect = Engine::New<ScreenEffect>(
            scope, Tech::Vexel::Assets::AssetKey(Effects::TeleportStartEffect), false);
        // The lambdas copy the Ref, so the effects stay alive for their loading coroutines
        // whatever happens to the members.
        NewCoroutine([effect = _teleportLandEffect] { return effect->Load(); });
        NewCoroutine([effect = _teleportStartEffect] { return effect->Load(); });
    }
    co_yield Screen::LoadAllContent();
}

void WorldMapScreen::PostLoad() {
    Screen::PostLoad();
    // Has to be settled before a choice arrives: HandleGoTo compares the chosen location with this
    // value to decide between walking and moving the avatar.
    _interface->AvatarCurrentLocation = DetermineCurrentLocation();
    CameraZoomOut();
    if (auto* player = Client::Physicals::Player::Current()) {
        player->PlayAnimation(TeleportStart(), 0, std::nullopt, 0.2f);
        if (_teleportStartEffect)
            _teleportStartEffect->Spawn(player->Position());
    }
    _transition->Instantiate();
    _instantiateMap = _transition->OnInstantiateMap.Add(this, [this] { InstantiateMap(); });
    _disableClouds = _transition->OnDisableClouds.Add(this, [this] { DisableClouds(); });
}

// Builds camera data from the default camera's rotation, Fov and Mode, but placed at the follow
// distance plus the extra. With a follow distance of 6, ZoomOutUnit gives 16 and an extra of 0
// gives 6, the ordinary view. Callers must handle null, returned when the cinecamera is missing or
// its controller is not FollowPlayer.
Engine::Ref<EditorWorldData::RuntimeObjectCamera> WorldMapScreen::FollowCameraAt(float extraDistance) {
    auto* game = Physicals::GameCamera::Instance();
    auto* camera = Physicals::GameCamera::Cinecamera();
    auto* follow =
        camera ? dynamic_cast<CameraControllers::FollowPlayer*>(camera->Controller.get()) : nullptr;
    auto defaults = game ? game->DefaultCamera() : nullptr;
    if (!follow || !defaults)
        return nullptr;
    auto data = Engine::New<EditorWorldData::RuntimeObjectCamera>();
    float distance = follow->FollowDistance() + extraDistance;
    data->SetPosition(follow->GetPositionByDistance(distance));
    data->SetRotation(defaults->Rotation());
    data->Fov = defaults->Fov;
    data->Mode = defaults->Mode;
    data->FollowDistance = distance;
    return data;
}

// When there is no follow camera to copy, _cinecamera stays null and the map opens without the
// pull-back.
void WorldMapScreen::CameraZoomOut() {
    if (auto data = FollowCameraAt(ZoomOutUnit))
        _cinecamera = Engine::New<Cinecameras::Cinecamera>(*this, "WorldMap Zoom-out Camera", *data,
                                                           Enums::LerpMode::Smooth);
}

void WorldMapScreen::InstantiateMap() {
    if (_bgm)
        _bgm->Play();
    _interface->Instantiate();
    _goTo = _interface->GoTo.Add(
        this, [this](std::optional<Location> location, bool dismiss) { HandleGoTo(location, dismiss); });
    // The clouds go to the end of the sibling order after the map has been instantiated, so that
    // the map comes up behind them.
    if (_transition->HasSceneNode())
        _transition->SceneNode().SetAsLastSibling();
    // Dropping the subscription makes this a one-time step; a repeated event would otherwise
    // instantiate the map and subscribe to GoTo again.
    _transition->OnInstantiateMap.Remove(_instantiateMap);
}

void WorldMapScreen::DisableClouds() {
    // The world's camera takes the view back behind the map.
    if (_cinecamera)
        _cinecamera->Delete(Enums::LerpMode::Snap);
    _cinecamera = nullptr;
    _transition->OnDisableClouds.Remove(_disableClouds);
    // The transition is switched off but kept, because HandleGoTo activates the same object again
    // for the way out.
    _transition->SetActive(false);
}

void WorldMapScreen::HandleInput() {
    Screen::HandleInput();
    // The interface is not yet instantiated while the clouds first close, and it is null once a
    // closing routine has deleted it, so input reaches it only in between.
    if (_interface && !_interface->IsDeleted() && _interface->IsInstatiated())
        _interface->HandleInput();
}

// Turns a choice into a closing action and starts the clouds. With the avatar at World_Farm index
// 0, choosing that same landmark closes the map and walks, another landmark in the same area
// warps, and one in a different area loads that area. A choice without a table entry is ignored
// and the map stays open.
void WorldMapScreen::HandleGoTo(std::optional<Location> location, bool dismiss) {
    // Leaving always closes the map, even where the map shows no place for the avatar.
    if (!dismiss && (!location || !WorldMapLocation::Find(*location)))
        return;
    PlayOneShotSound(nullptr, Client::FMOD::SoundKey(Client::FMOD::Banks::UI::sfx::World::sfx_WorldMapClose));
    // Unsubscribing first means a second tap during the closing cannot replace the destination or
    // start another exit.
    _interface->GoTo.Remove(_goTo);
    _closing = true;
    std::function<void()> closing;
    if (dismiss) {
        _destination = nullptr;
        closing = [this] { CloseWorldMap(); };
    } else {
        Location chosen = location.value();
        // This is a pointer, not a copy: the closing routines read it several steps later, so the
        // table entry must stay in place until they finish.
        _destination = WorldMapLocation::Find(chosen);
        _chosen = chosen;
        auto* areas = Areas::AreaManager::Instance();
        bool sameArea = areas && areas->Current() && areas->Current()->AreaName() == _destination->AreaName;
        // Tested before sameArea, since the avatar's own landmark normally lies in the current
        // area too and would otherwise cause a warp. An avatar outside the trigger volumes may
        // have been given Index 0 by the fallback search, and then counts as standing at that
        // first landmark.
        if (_interface->AvatarCurrentLocation == chosen)
            closing = [this] { CloseWorldMapThenRunToTheDestination(); };
        else if (sameArea)
            closing = [this] { MoveToTheDestinationThenCloseWorldMap(); };
        else
            closing = [this] { CloseWorldMapThenTeleportToTheDestination(); };
    }
    // The action is captured by copy because it is a local of this method. Subscribing comes
    // before Exit so that the event cannot be raised unheard.
    _loadDest = _transition->OnLoadDestScene.Add(this, [this, closing] {
        _transition->OnLoadDestScene.Remove(_loadDest);
        closing();
    });
    _transition->SetActive(true);
    _transition->Exit();
}

void WorldMapScreen::CloseWorldMap() { NewCoroutine(&WorldMapScreen::CloseWorldMapInternal, this); }

void WorldMapScreen::CloseWorldMapThenRunToTheDestination() {
    auto routine = NewCoroutine(&WorldMapScreen::CloseWorldMapInternal, this);
    auto target = _destination->DestinationObject->Position();
    // Walking starts when the closing routine is deleted, after the screen has left. The lambda
    // therefore holds the target position by value, looks the player up afresh and does not touch
    // this screen.
    routine->Deleted.Add([target](Transient&) {
        if (auto* player = Client::Physicals::Player::Current())
            if (auto* controller = player->GetPlayerController()) {
                Client::Physicals::Journey::Options options;
                options.AllowPartialPath = true;
                controller->WalkToWorldPoint(target, options);
            }
    });
}

void WorldMapScreen::MoveToTheDestinationThenCloseWorldMap() {
    NewCoroutine(&WorldMapScreen::MoveToDestinationThenCloseWorldMapInternal, this);
}

void WorldMapScreen::CloseWorldMapThenTeleportToTheDestination() {
    NewCoroutine(&WorldMapScreen::CloseWorldMapThenTeleportToTheDestinationInternal, this);
}

// Finishes when both the camera's return and the clouds are done, whichever takes longer. The
// transient stands for the clouds: their OnEnd event deletes it, which releases its side of the
// barrier. The handler holds it weakly, so an event arriving after it has gone does nothing.
Routine WorldMapScreen::WaitForTheWipe() {
    auto ended = NewTransient("World map clouds");
    Engine::Weak<Transient> weak(ended.Get());
    _transition->OnEnd.Add(this, [weak] {
        if (auto* e = weak.Get(); e && !e->IsDeleted())
            e->Delete();
    });
    auto zoom = NewCoroutine(&WorldMapScreen::CameraZoomBackIn, this);
    co_yield NewBarrier(zoom, ended);
}

void WorldMapScreen::Leave() {
    if (_leaving)
        return;
    // Set before the removal, so a call that comes back here while the screen is being removed
    // returns at once.
    _leaving = true;
    if (ScreenManager::Owns(*this))
        ScreenManager::Remove(*this);
}

Routine WorldMapScreen::CloseWorldMapInternal() {
    if (_interface && !_interface->IsDeleted())
        _interface->Delete();
    _interface = nullptr;
    co_yield WaitForTheWipe();
    Leave();
}

// The warp precedes the shared closing because CameraZoomBackIn takes both its camera positions
// and the landing effect's spot from where the avatar is by then. Without a player or controller
// the map still closes.
Routine WorldMapScreen::MoveToDestinationThenCloseWorldMapInternal() {
    if (auto* player = Client::Physicals::Player::Current())
        if (auto* controller = player->GetPlayerController())
            controller->Warp(_destination->DestinationObject->Transform);
    co_yield CloseWorldMapInternal();
}

Routine WorldMapScreen::CloseWorldMapThenTeleportToTheDestinationInternal() {
    if (_interface && !_interface->IsDeleted())
        _interface->Delete();
    _interface = nullptr;
    // The clouds are held while the area loads. WaitForTheWipe subscribes to OnEnd only
    // afterwards, so an end raised during the load would be missed and its barrier would keep
    // waiting.
    _transition->Pause(true);
    co_yield Areas::AreaManager::EnterArea(_destination->AreaName, *_destination->DestinationObject,
                                           Areas::Transitions::TransitionType::None, false, true);
    _transition->Pause(false);
    co_yield WaitForTheWipe();
    Leave();
}

Routine WorldMapScreen::CameraZoomBackIn() {
    // Both views are computed here, not saved when the map opened, since the avatar may have moved
    // to another place or area meanwhile.
    auto away = FollowCameraAt(ZoomOutUnit);
    auto home = FollowCameraAt(0);
    Engine::Ref<Cinecameras::Cinecamera> camera;
    if (away && home) {
        camera = Engine::New<Cinecameras::Cinecamera>(*this, "WorldMap Zoom-in Camera", *away,
                                                      Enums::LerpMode::Snap);
        co_yield 200;
    }
    // The landing plays even when no zoom camera could be made; only the glide is skipped.
    if (auto* player = Client::Physicals::Player::Current()) {
        if (_teleportLandEffect)
            _teleportLandEffect->Spawn(player->Position());
        player->PlayAnimation(TeleportEnd(), 0);
    }
    // Checked again because the camera may have been deleted during the wait above.
    if (camera && !camera->IsDeleted())
        co_yield camera->SetCamera(home, Enums::LerpMode::Smooth, ZoomSeconds, nullptr,
                                   Tech::Vexel::Easing::Easings::Functions::QuinticEaseOut,
                                   Tech::Vexel::Easing::Easings::Functions::Linear);
}

} // namespace Client::Screens::WorldMap
