/*
 * Keeps the game camera's default on the side of the line where the player stands. Entering and
 * leaving the volume run the same check, which works out the side from positions, swaps the
 * default only when the opposite camera is in use, and then blends over the placed transition
 * time.
 */
#include "world/props/CameraThresholdTrigger.h"

#include "world/cameras/GameCamera.h"
#include "world/data/RuntimeObjects.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace Client::Physicals {

using EditorWorldData::RuntimeObjectTriggerCameraThreshold;

CameraThresholdTrigger::CameraThresholdTrigger(Tech::Vexel::Scope& scope,
                                               Engine::Ref<RuntimeObjectTriggerCameraThreshold> data)
    : AreaTrigger(scope, data), _frontCamera(data->FrontCamera), _backCamera(data->BackCamera),
      _transitionTime(data->TransitionTime) {}

void CameraThresholdTrigger::PostInstantiate() {
    Trigger::PostInstantiate();
    SetListenForCollisions(true);
    // The pointer's ray passes through: only the ground and what can be tapped stop it.
    SetCollisionLayer(0);
    OnPlayerEntered.Add(this, [this](AreaTrigger&) { PlayerCrossedCameraThreshold(); });
    OnPlayerExited.Add(this, [this](AreaTrigger&) { PlayerCrossedCameraThreshold(); });
}

void CameraThresholdTrigger::PlayerCrossedCameraThreshold() {
    auto* camera = GameCamera::Instance();
    auto& locate = PlayerLocator();
    auto* player = locate ? locate() : nullptr;
    if (!camera || !player || !player->HasSceneNode() || !HasSceneNode())
        return;
    glm::vec3 forward = GetTransform().Forward();
    glm::vec3 toPlayer = player->Position() - Position();
    // Height is left out. With forward (0, 1) on the ground, a player 2 behind and 1 to the side
    // has a negative dot product and counts as back. Exactly on the centre there is no direction
    // to normalise, so forward stands in and the side is front.
    glm::vec2 flat(toPlayer.x, toPlayer.z);
    glm::vec2 direction = glm::length(flat) > 0 ? glm::normalize(flat) : glm::vec2(forward.x, forward.z);
    bool front = glm::dot(direction, glm::vec2(forward.x, forward.z)) >= 0;
    // A default that is neither of the two stays as it is, so another camera's claim on the view
    // is not overridden.
    auto current = camera->DefaultCamera();
    if (front && current == _backCamera)
        camera->SetDefaultCamera(_frontCamera);
    else if (!front && current == _frontCamera)
        camera->SetDefaultCamera(_backCamera);
    else
        return;
    camera->RevertToDefaultCameraForArea(Enums::LerpMode::Smooth, _transitionTime,
                                         Tech::Vexel::Easing::Easings::Functions::QuadraticEaseInOut,
                                         Tech::Vexel::Easing::Easings::Functions::QuadraticEaseInOut);
}

} // namespace Client::Physicals
