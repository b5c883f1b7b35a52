/*
 * Sets up the staging that world rewards share: the stage's place, the camera and the stillness of
 * the child. Lay comes before LookThrough, since the pose camera belongs to the instantiated
 * stage. Hold ties its effects to the reward's lifetime.
 */
#include "rewards/ChildStage.h"

#include "app/services/Overlay.h"
#include "world/cameras/Cinecamera.h"
#include "world/data/RuntimeObjects.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace Client::Rewards {

void ChildStage::Lay(Tech::Vexel::Physical& stage, const Physicals::Player& child) {
    const auto& stand = child.GetTransform();
    stage.Instantiate(stand.Position(), stand.Rotation());
}

Engine::Ref<Cinecameras::Cinecamera> ChildStage::LookThrough(Tech::Vexel::Scope& scope, Engine::Camera& pose,
                                                             std::string name) {
    auto camera = Engine::New<Cinecameras::Cinecamera>(scope, std::move(name), pose, Enums::LerpMode::Smooth);
    auto follow = Engine::New<EditorWorldData::RuntimeObjectCamera>();
    follow->Mode = Tech::Vexel::CameraMode::MatchCamera;
    // The camera snaps to the pose it follows, while the Smooth mode given to the constructor
    // above is separate from this.
    camera->SetCamera(follow, Enums::LerpMode::Snap, &pose.Owner());
    return camera;
}

void ChildStage::Hold(Tech::Flow::Transient& reward, Physicals::Player& child) {
    if (auto* controller = child.GetPlayerController()) {
        controller->StopMoving();
        controller->InteractBlockers.push_back(Engine::Ref<Tech::Flow::Transient>(&reward));
    }
    // Read before hiding and captured by value, because the handler runs long after this method
    // has returned.
    const OverlayMode before = Overlay::Get().Mode();
    Overlay::Get().SetMode(OverlayMode::Hidden);
    reward.Deleted.Add([before](Tech::Flow::Transient&) { Overlay::Get().SetMode(before); });
}

} // namespace Client::Rewards
