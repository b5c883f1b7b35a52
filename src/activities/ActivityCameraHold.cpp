#include "activities/ActivityCameraHold.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

namespace Client::Activities {

namespace {
Engine::SceneObject* MainCameraObject() {
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    return camera ? &camera->Owner() : nullptr;
}
} // namespace

void ActivityCameraHold::Remember() {
    auto* camera = MainCameraObject();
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

void ActivityCameraHold::Show(glm::vec3 position, glm::quat rotation, std::optional<float> fieldOfView) {
    auto* camera = MainCameraObject();
    if (!camera)
        return;
    Remember();
    Engine::Tweener::Stop(*camera);
    if (auto* lens = camera->GetComponent<Engine::Camera>(); lens && fieldOfView) {
        lens->SetOrthographic(false);
        lens->SetFieldOfView(*fieldOfView);
    }
    camera->GetTransform().SetPosition(position);
    camera->GetTransform().SetRotation(rotation);
}

void ActivityCameraHold::MoveTo(glm::vec3 position, glm::quat rotation, float seconds) {
    auto* camera = MainCameraObject();
    if (!camera)
        return;
    Remember();
    Engine::TweenOptions move;
    move.Time = seconds;
    move.Ease = Engine::EaseType::Linear;
    Engine::Tweener::MoveTo(*camera, position, move);
    Engine::Tweener::RotateTo(*camera, glm::degrees(glm::eulerAngles(rotation)), move);
}

void ActivityCameraHold::Release() {
    if (!_held)
        return;
    _held = false;
    if (auto* camera = MainCameraObject()) {
        Engine::Tweener::Stop(*camera);
        camera->GetTransform().SetPosition(_position);
        camera->GetTransform().SetRotation(_rotation);
        if (auto* lens = camera->GetComponent<Engine::Camera>()) {
            lens->SetOrthographic(_orthographic);
            lens->SetFieldOfView(_fieldOfView);
        }
    }
}

} // namespace Client::Activities
