/*
 * Runs the world's main camera as a service. The constructor finds the scene's render camera, puts
 * a camera stack and a long-lived game camera on it, and then listens for dialogue and area
 * events. Entering an area snaps the game camera to that area's default, while a dialogue lays a
 * second camera over it until the dialogue ends. Static accessors reach the current service, its
 * cameras and the render camera through weak references in one shared record, so they return null
 * once those objects are gone. Deleting the service unhooks the events and deletes the cameras and
 * the stack.
 */
#include "world/cameras/GameCamera.h"

#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/cameras/CameraControllers.h"
#include "world/cameras/CameraStack.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/Cinegroup.h"
#include "world/data/RuntimeObjects.h"
#include "world/stories/DialogueManager.h"
#include "world/stories/StoryPoint.h"

#include "framework/scene/GameCanvas.h"
#include "framework/scene/Scope.h"

#include "engine/camera/CameraTargetGroup.h"
#include "engine/camera/GroupComposer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Physicals {

using CinecameraKind = Cinecameras::Cinecamera;
using Cinecameras::Cinegroup;
using EditorWorldData::RuntimeObjectCamera;

namespace {

// The record behind the static accessors. It owns nothing, so it does not keep a service or a
// camera alive.
struct Statics {
    Engine::Weak<GameCamera> Instance;
    GameCameraLayout Layout;
    Engine::Weak<Cinecameras::Cinecamera> Cinecamera;
    Engine::Weak<Cinecameras::CameraStack> Stack;
};

Statics& TheStatics() {
    // The reset hook is registered once, on first use. The hook calls TheStatics again, which
    // works because it runs later, when this initialiser has finished.
    static Statics statics = [] {
        Engine::StaticReset::Register("Client::GameCamera", [] { TheStatics() = Statics(); });
        return Statics();
    }();
    return statics;
}

// A deleted object can still be reachable while someone holds a reference to it, so the deleted
// flag is tested as well as the pointer.
template <class T>
T* Live(const Engine::Weak<T>& weak) {
    auto* object = weak.Get();
    return object && !object->IsDeleted() ? object : nullptr;
}

// Searches depth first: the object itself, then each child's whole subtree in order. The first
// light found wins, and null means there is none.
Engine::Light* FindLight(Engine::SceneObject& object) {
    if (auto* light = object.GetComponent<Engine::Light>())
        return light;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (auto* light = FindLight(object.Child(i)))
            return light;
    return nullptr;
}

} // namespace

GameCamera::GameCamera(Tech::Vexel::Scope& runtimeScope, Engine::Transform* target) : Service("service") {
    auto& statics = TheStatics();
    statics.Instance = Engine::Weak<GameCamera>(this);
    auto* render = Tech::Vexel::GameCanvas::MainCamera();
    if (!render)
        throw Engine::InvalidOperationError("The game camera needs the scene's \"MainCamera\"");
    statics.Layout.Camera = Engine::Weak<Engine::Camera>(render);
    statics.Layout.DirectionalLight = Engine::Weak<Engine::Light>(FindLight(render->Owner()));
    // Kept as it was at the start, so code that changes the mask has a value to go back to.
    DefaultCullingMask = render->CullingMask();

    _stack = Engine::New<Cinecameras::CameraStack>(runtimeScope, *render);
    statics.Stack = Engine::Weak<Cinecameras::CameraStack>(_stack.Get());
    // Captures a weak reference and compares it before clearing, so an old stack that ends late
    // does not wipe out the entry of a newer one.
    _stack->Deleted.Add(
        [stack = Engine::Weak<Cinecameras::CameraStack>(_stack.Get())](Tech::Flow::Transient&) {
            if (TheStatics().Stack.Get() == stack.Get())
                TheStatics().Stack.Reset();
        });
    _gameCamera = Engine::New<CinecameraKind>(runtimeScope, "Game Camera", *render, LerpMode::Snap);
    // The child's small changes of pace are smoothed out of the view.
    _gameCamera->FollowDamping = 0.35f;
    statics.Cinecamera = Engine::Weak<CinecameraKind>(_gameCamera.Get());
    // Set before the area handler can run, so the game camera already has something to look at
    // when it takes the area's default camera.
    SetTarget(target);

    // Goes through Instance instead of capturing this, because the function stays installed after
    // the service ends. It then returns the origin instead of reaching into a dead object.
    CameraControllers::CameraController::LookAtPosition() = [] {
        auto* camera = Instance();
        return camera ? camera->LookAtPosition() : glm::vec3(0);
    };
    // Takes the mount offset off again to get the target's own position: a target at (2, 0, 5) is
    // looked at from LookAtPosition as (2, 0.8, 5) and reported here as (2, 0, 5).
    CameraControllers::CameraController::PlayerPosition() = [] {
        auto* camera = Instance();
        return camera ? camera->LookAtPosition() - MountOffset : glm::vec3(0);
    };

    // Both managers are optional. Without a dialogue manager there are no automatic close-ups, and
    // without an area manager the default camera must be set by a caller.
    if (auto* dialogues = Dialogue::DialogueManager::Instance()) {
        dialogues->OnDialogueStarted.Add(this, &GameCamera::OnDialogueStarted);
        dialogues->OnDialogueFinished.Add(this, &GameCamera::OnDialogueFinished);
    }
    if (auto* areas = Areas::AreaManager::Instance())
        areas->AreaEntered.Add(this, &GameCamera::OnAreaEntered);
    _scope = Engine::Weak<Tech::Vexel::Scope>(&runtimeScope);
    DependsOn(&runtimeScope);
    Deleted.Add(this, &GameCamera::OnServiceDeleted);

    // A world that is already in an area starts on its camera.
    if (auto* areas = Areas::AreaManager::Instance(); areas && areas->Current())
        OnAreaEntered(*areas->Current());
}

GameCamera::~GameCamera() = default;

void GameCamera::OnServiceDeleted(Tech::Flow::Transient&) {
    // The handlers come off before the cameras are deleted, so a later event cannot call into a
    // service that has ended. The managers are looked up again because they may have gone in the
    // meantime.
    if (auto* dialogues = Dialogue::DialogueManager::Instance()) {
        dialogues->OnDialogueStarted.Remove(this, &GameCamera::OnDialogueStarted);
        dialogues->OnDialogueFinished.Remove(this, &GameCamera::OnDialogueFinished);
    }
    if (auto* areas = Areas::AreaManager::Instance())
        areas->AreaEntered.Remove(this, &GameCamera::OnAreaEntered);
    if (_dialogVirtualCamera)
        _dialogVirtualCamera->Delete(LerpMode::Snap);
    _gameCamera->Delete();
    _stack->Delete();
}

GameCamera* GameCamera::Instance() { return Live(TheStatics().Instance); }
const GameCameraLayout& GameCamera::CameraLayout() { return TheStatics().Layout; }

Engine::Camera* GameCamera::CamrigRender() {
    // Reads the shared layout and not the instance, so the render camera can still be found after
    // the service is deleted, for as long as the camera itself exists.
    auto* camera = TheStatics().Layout.Camera.Get();
    return Engine::Exists(camera) ? camera : nullptr;
}

Cinecameras::Cinecamera* GameCamera::Cinecamera() { return Live(TheStatics().Cinecamera); }
Cinecameras::CameraStack* GameCamera::CameraStack() { return Live(TheStatics().Stack); }

GameCamera::CloseupFinder& GameCamera::NPCCloseups() {
    static CloseupFinder finder;
    return finder;
}

// The getters prefer the render camera and use the game camera only when there is none, while the
// setters go through the game camera.
float GameCamera::NearClipPlane() const {
    auto* render = CamrigRender();
    return render ? render->NearClipPlane() : _gameCamera->NearClipPlane();
}
void GameCamera::SetNearClipPlane(float distance) { _gameCamera->SetNearClipPlane(distance); }
float GameCamera::FarClipPlane() const {
    auto* render = CamrigRender();
    return render ? render->FarClipPlane() : _gameCamera->FarClipPlane();
}
void GameCamera::SetFarClipPlane(float distance) { _gameCamera->SetFarClipPlane(distance); }

void GameCamera::SetTarget(Engine::Transform* target) { _target = Engine::Weak<Engine::Transform>(target); }

glm::vec3 GameCamera::LookAtPosition() const {
    // The transform is held weakly and counts as present only while its owning object exists.
    // After that the current area's spawn point is used, and with no spawn point the bare offset
    // above the origin.
    if (auto* target = _target.Get(); Engine::Exists(target ? target->OwnerOrNull() : nullptr))
        return target->Position() + MountOffset;
    if (auto* areas = Areas::AreaManager::Instance())
        if (auto* area = areas->Current(); area && area->SpawnPoint)
            return area->SpawnPoint->Position + MountOffset;
    return MountOffset;
}

Engine::SceneObject* GameCamera::SceneNode() const {
    return _gameCamera->HasSceneNode() ? &_gameCamera->SceneNode() : nullptr;
}

glm::vec3 GameCamera::ControllerPosition() const {
    // Prefers the controller that is moving the camera, then the default camera's stored position,
    // then the origin.
    if (_gameCamera->Controller)
        return _gameCamera->Controller->GetPosition();
    return _defaultCamera ? _defaultCamera->Position() : glm::vec3(0);
}

Engine::Ref<Tech::Flow::Transient>
GameCamera::RevertToDefaultCameraForArea(LerpMode mode, float duration, Easing position, Easing rotation) {
    // With no default camera the caller gets a transient that is already deleted, not null, so the
    // result can be used without a null check.
    if (!_defaultCamera)
        return Tech::Flow::Transient::DeletedTransient();
    return _gameCamera->SetCamera(_defaultCamera, mode, duration, nullptr, position, rotation);
}

Engine::Ref<Tech::Flow::Transient> GameCamera::RevertToDefaultCameraForArea(LerpMode mode) {
    return RevertToDefaultCameraForArea(mode, CinecameraKind::LerpDuration, Easing::QuadraticEaseInOut,
                                        Easing::QuadraticEaseInOut);
}

void GameCamera::OnAreaEntered(Areas::Area& area) {
    // Stored first, because the call below reads it. An area without a default camera clears the
    // old one and leaves the game camera where it is.
    _defaultCamera = area.DefaultCamera();
    RevertToDefaultCameraForArea(LerpMode::Snap);
}

// --- Close-ups

void GameCamera::SetCameraCloseupWithNPC(Stories::ActorNames npc) {
    // The finder is supplied from outside and may be unset. Every failed lookup returns before the
    // current close-up is touched, so a character without a camera does not end the one being
    // shown.
    auto& finder = NPCCloseups();
    auto closeup = finder ? finder(npc) : std::nullopt;
    auto* scope = closeup ? closeup->Scope.Get() : nullptr;
    if (!closeup || !closeup->Camera || !scope || scope->IsDeleted())
        return;
    UnsetCameraCloseup();
    _dialogVirtualCamera =
        Engine::New<CinecameraKind>(*scope, "Dialog Camera", *closeup->Camera, DialogueCameraLerpMode);
}

void GameCamera::UnsetCameraCloseup() {
    // The reference is kept after the deletion, so calling this twice is possible and
    // DialogueCamera has to check the deleted flag before it hands the camera out.
    if (_dialogVirtualCamera)
        _dialogVirtualCamera->Delete(DialogueCameraLerpMode);
}

Cinecameras::Cinecamera* GameCamera::DialogueCamera() const {
    return _dialogVirtualCamera && !_dialogVirtualCamera->IsDeleted() ? _dialogVirtualCamera.Get() : nullptr;
}

void GameCamera::OnDialogueStarted(Stories::DialogueSequence& sequence) {
    // Dialogues that belong to the player stay on the normal view.
    if (sequence.Owner != Stories::ActorNames::Player)
        SetCameraCloseupWithNPC(sequence.Owner);
}

void GameCamera::OnDialogueFinished(Stories::DialogueSequence&) { UnsetCameraCloseup(); }

Engine::Ref<Cinegroup> GameCamera::CreateCloseUpOfPositions(const std::vector<glm::vec3>& locations,
                                                            float minDistance, LerpMode mode) {
    auto* areas = Areas::AreaManager::Instance();
    // Prefers the current area as the scope, so the close-up lives no longer than the area, and
    // falls back to the scope the service was made in.
    Tech::Vexel::Scope* scope = areas && areas->Current() ? areas->Current() : _scope.Get();
    if (!scope)
        throw Engine::InvalidOperationError("A close-up needs an area to live in");
    auto group = Cinegroup::Spawn(*scope, &locations, nullptr, "Close Up",
                                  Engine::CameraTargetGroup::PositionMode::GroupAverage, mode);
    // Uses the default camera's field of view when it has a positive one, so the close-up keeps
    // the same lens. Otherwise the new camera's own value is kept.
    float fov =
        _defaultCamera && _defaultCamera->Fov > 0 ? _defaultCamera->Fov : group->Cinecamera->FieldOfView();
    group->Cinecamera->SetFieldOfView(fov);
    if (auto* composer = group->LookTransposer()) {
        // Equal limits leave the composer no room to zoom: with a view of 40 both are 40, so the
        // group is framed by moving the camera alone, no nearer than the minimum distance.
        composer->MinimumFOV = fov;
        composer->MaximumFOV = fov;
        composer->MinimumDistance = minDistance;
    }
    if (auto* camera = group->Cinecamera->VirtualCamera()) {
        camera->PreviousStateIsValid = false;
        // Settled on the group from its first frame.
        camera->UpdateCameraState(glm::vec3(0, 1, 0), 1000.0f);
        camera->UpdateCameraState(glm::vec3(0, 1, 0), 1000.0f);
    }
    return group;
}

Engine::Ref<Cinegroup> GameCamera::SetCameraCloseupWithPlayer(float minDistance, LerpMode mode) {
    // The offset is removed because the point is passed as a ground position, which Spawn raises
    // by half a unit. A player at (2, 0, 5) is framed at height 0.5, not 1.3.
    return CreateCloseUpOfPositions({LookAtPosition() - MountOffset}, minDistance, mode);
}

// --- Lens and visibility

void GameCamera::SetOrthographic(bool orthographic, float size) {
    // Set on the game camera and also directly on the render camera, so the projection changes at
    // once even while another camera is being shown.
    _gameCamera->SetOrthographic(orthographic);
    _gameCamera->SetOrthographicSize(size);
    if (auto* render = CamrigRender()) {
        render->SetOrthographic(orthographic);
        render->SetOrthographicSize(size);
    }
}

void GameCamera::SetActive(bool active) {
    if (_gameCamera->HasSceneNode())
        _gameCamera->SceneNode().SetActive(active);
}

} // namespace Client::Physicals
