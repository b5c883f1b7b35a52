/*
 * Drives the main render camera from the current area's camera controller, one step per turn of a
 * coroutine. Create hands the controllers two position callbacks and starts Follow. Follow builds
 * a new controller when the area changes and otherwise updates the one it has, and both paths end
 * in Place, which copies the controller's view to the camera unless something else has a claim on
 * it.
 */
#include "screens/runtime/RuntimeCamera.h"

#include "world/areas/AreaManager.h"
#include "world/cameras/CameraControllers.h"
#include "world/player/Player.h"

#include "framework/flow/Flow.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/Scope.h"
#include "framework/scene/Screen.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Client::Screens::Runtime {

namespace {
// Weak, so this static does not keep a camera alive after its scope has let it go.
Engine::Weak<RuntimeCamera>& Current() {
    static Engine::Weak<RuntimeCamera> camera;
    return camera;
}

/// What the area cameras look at: the avatar's chest, or the area's spawn point before it stands.
glm::vec3 Target() {
    // The avatar counts once it is instantiated and has a scene node. Until then, a spawn point at
    // (2, 0, 5) gives a target of (2, 0.9, 5).
    if (auto* player = Physicals::Player::Current();
        player && player->IsInstatiated() && player->HasSceneNode())
        return player->SceneNode().GetTransform().Position() + glm::vec3(0, 0.9f, 0);
    if (auto* manager = Areas::AreaManager::Instance())
        if (auto* area = manager->Current(); area && area->SpawnPoint)
            return area->SpawnPoint->Position + glm::vec3(0, 0.9f, 0);
    return glm::vec3(0.0f);
}
} // namespace

Engine::Ref<RuntimeCamera> RuntimeCamera::Create(Tech::Vexel::Scope& scope) {
    auto camera = Engine::New<RuntimeCamera>();
    scope.SetDependant(camera);
    camera->_owner = Engine::Weak<Tech::Vexel::Scope>(&scope);
    Current() = Engine::Weak<RuntimeCamera>(camera.Get());
    CameraControllers::CameraController::LookAtPosition() = &Target;
    // Takes off the height that Target added, so controllers get the ground position rather than
    // the chest.
    CameraControllers::CameraController::PlayerPosition() = [] { return Target() - glm::vec3(0, 0.9f, 0); };
    camera->NewCoroutine(&RuntimeCamera::Follow, camera.Get());
    return camera;
}

RuntimeCamera* RuntimeCamera::Instance() {
    auto* camera = Current().Get();
    return camera && !camera->IsDeleted() ? camera : nullptr;
}

Engine::Ref<Tech::Flow::Transient> RuntimeCamera::Hold() {
    auto hold = Engine::New<Tech::Flow::Transient>("CameraHold");
    // As a dependant, the hold ends with the camera at the latest; the list below refers to it
    // weakly and does not prolong it.
    SetDependant(hold);
    _holds.emplace_back(hold.Get());
    return hold;
}

bool RuntimeCamera::IsHeld() const {
    return std::ranges::any_of(_holds, [](const auto& hold) {
        auto* alive = hold.Get();
        return alive && !alive->IsDeleted();
    });
}

// An area without a default camera clears the controller. Place then returns early and the render
// camera keeps its last view.
void RuntimeCamera::OnAreaEntered(Areas::Area& area) {
    auto data = area.DefaultCamera();
    _controller = data ? std::shared_ptr<CameraControllers::CameraController>(
                             CameraControllers::CameraController::Create(data))
                       : nullptr;
    Place();
}

void RuntimeCamera::Snap() {
    if (auto* manager = Areas::AreaManager::Instance(); manager && manager->Current())
        OnAreaEntered(*manager->Current());
}

Tech::Flow::Routine RuntimeCamera::Follow() {
    Engine::Weak<Areas::Area> seen;
    for (;;) {
        auto* manager = Areas::AreaManager::Instance();
        auto* area = manager ? manager->Current() : nullptr;
        // With no current area this test fails, so the last controller goes on being updated. On
        // the turn an area is entered, the new controller is placed without an Update.
        if (area && area != seen.Get()) {
            seen = Engine::Weak<Areas::Area>(area);
            OnAreaEntered(*area);
        } else if (_controller) {
            _controller->Update();
            Place();
        }
        co_yield nullptr;
    }
}

void RuntimeCamera::Place() {
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera || !_controller || IsHeld())
        return;
    // A screen over the world (an activity, a menu) has the camera to itself.
    auto* owner = dynamic_cast<Tech::Vexel::Screen*>(_owner.Get());
    // An owner that is not a Screen casts to null, which skips this test.
    if (owner && Tech::Vexel::ScreenManager::Current() != owner)
        return;
    camera->SetOrthographic(false);
    camera->SetFieldOfView(_controller->GetFOV());
    camera->SetNearClipPlane(_controller->GetNearPlane());
    // Caps the view distance: a far plane of 5000 becomes 1234.5, while 300 stays 300.
    camera->SetFarClipPlane(std::min(_controller->GetFarPlane(), 1234.5f));
    auto& transform = camera->Owner().GetTransform();
    transform.SetRotation(_controller->GetRotation());
    transform.SetPosition(_controller->GetPosition());
}

} // namespace Client::Screens::Runtime
