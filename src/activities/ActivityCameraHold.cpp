/*
 * Moves the view for a game and later gives it back, by one of two paths chosen on each call. With
 * a world camera, Camera() makes a camera in the world's scope and the moves go to that; without
 * one, Remember saves the render camera's pose and lens and the moves act on it directly. Release
 * undoes whichever path was used, or both.
 */
#include "activities/ActivityCameraHold.h"

#include "world/cameras/CameraControllers.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/GameCamera.h"
#include "world/data/RuntimeObjects.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

namespace Client::Activities {

using Client::Enums::LerpMode;

ActivityCameraHold::ActivityCameraHold() = default;
ActivityCameraHold::~ActivityCameraHold() { Release(); }

// _held marks only the render camera path; on the other path the hold lasts as long as the game's
// own camera exists.
bool ActivityCameraHold::IsHeld() const { return _held || (_camera && !_camera->IsDeleted()); }

namespace {
Engine::SceneObject* RenderCameraObject() {
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    return camera ? &camera->Owner() : nullptr;
}
} // namespace

void ActivityCameraHold::Remember() {
    auto* camera = RenderCameraObject();
    // Only the first move saves. After a Show, a MoveTo would otherwise record the pose the game
    // itself had set, and Release would return to that.
    if (_held || !camera)
        return;
    _position = camera->GetTransform().Position();
    _rotation = camera->GetTransform().Rotation();
    if (auto* lens = camera->GetComponent<Engine::Camera>()) {
        _orthographic = lens->Orthographic();
        _fieldOfView = lens->FieldOfView();
    }
    _held = true;
}

Cinecameras::Cinecamera* ActivityCameraHold::Camera() {
    // A camera that was deleted along with its scope is not reused; the next call makes a new one
    // if there is a world camera again.
    if (_camera && !_camera->IsDeleted())
        return _camera.Get();
    auto* game = Physicals::GameCamera::Cinecamera();
    if (!game || game->IsDeleted() || !Physicals::GameCamera::CameraStack())
        return nullptr;
    // In the world's scope, so that it outlives the game's own screens and goes with the world.
    _camera =
        Engine::New<Cinecameras::Cinecamera>(game->GetScope(), "Activity Camera", *game, LerpMode::Snap);
    return _camera.Get();
}

void ActivityCameraHold::Show(glm::vec3 position, glm::quat rotation, std::optional<float> fieldOfView) {
    auto* camera = Camera();
    if (!camera) {
        auto* render = RenderCameraObject();
        if (!render)
            return;
        Remember();
        // A tween left from an earlier MoveTo would keep driving the camera away from the pose set
        // below.
        Engine::Tweener::Stop(*render);
        if (auto* lens = render->GetComponent<Engine::Camera>(); lens && fieldOfView) {
            lens->SetOrthographic(false);
            lens->SetFieldOfView(*fieldOfView);
        }
        render->GetTransform().SetPositionAndRotation(position, rotation);
        return;
    }
    auto data = camera->GetAsRuntimeCamera();
    data->SetPosition(position);
    data->SetRotation(rotation);
    if (fieldOfView)
        data->Fov = *fieldOfView;
    camera->SetOrthographic(false);
    camera->SetCamera(data, LerpMode::Snap);
    // Updates at once, so the new pose does not wait for the camera's next regular update.
    camera->LateUpdate();
}

void ActivityCameraHold::MoveTo(glm::vec3 position, glm::quat rotation, float seconds) {
    auto* camera = Camera();
    if (!camera) {
        auto* render = RenderCameraObject();
        if (!render)
            return;
        Remember();
        Engine::TweenOptions move;
        move.Time = seconds;
        move.Ease = Engine::EaseType::Linear;
        Engine::Tweener::MoveTo(*render, position, move);
        // glm gives Euler angles in radians and the tween is handed degrees: a turn of 0.785 about
        // x goes in as 45.
        Engine::Tweener::RotateTo(*render, glm::degrees(glm::eulerAngles(rotation)), move);
        return;
    }
    auto data = camera->GetAsRuntimeCamera();
    data->SetPosition(position);
    data->SetRotation(rotation);
    camera->SetCamera(data, LerpMode::Smooth, seconds);
}

Engine::Ref<Tech::Flow::Transient> ActivityCameraHold::ScreenShake(std::optional<float> amount,
                                                                   std::optional<int> count,
                                                                   std::optional<float> timePerShake) {
    // Camera() makes the camera if there is none yet, so a shake before any move also starts a
    // hold, which Release must end.
    auto* camera = Camera();
    return camera ? camera->ScreenShake(amount, count, timePerShake) : nullptr;
}

bool ActivityCameraHold::IsShaking() const {
    return _camera && !_camera->IsDeleted() && _camera->ScreenIsShaking();
}

void ActivityCameraHold::Release() {
    if (_camera && !_camera->IsDeleted())
        _camera->Delete(LerpMode::Snap);
    _camera = nullptr;
    if (!_held)
        return;
    // Cleared so that a second Release, such as the destructor's after a clean-up, does nothing
    // here, and the next move saves a fresh pose.
    _held = false;
    if (auto* render = RenderCameraObject()) {
        // Stopped before the pose is restored, or a MoveTo still running would pull the camera off
        // it again.
        Engine::Tweener::Stop(*render);
        render->GetTransform().SetPositionAndRotation(_position, _rotation);
        if (auto* lens = render->GetComponent<Engine::Camera>()) {
            lens->SetOrthographic(_orthographic);
            lens->SetFieldOfView(_fieldOfView);
        }
    }
}

} // namespace Client::Activities
