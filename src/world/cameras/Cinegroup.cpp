/*
 * Builds a camera that frames several world points at once. Spawn makes the group, hangs one
 * target object per point under its scene node, then creates the camera, aims it at the group's
 * focus object and adds the composer that does the framing. The group holds its camera by a strong
 * reference, but the target group, composer and focus object only weakly, so the accessors look
 * them up and check them on each call. The two Delete overloads with a blend pass it to the camera
 * first and then end the group itself.
 */
#include "world/cameras/Cinegroup.h"

#include "world/cameras/Cinecamera.h"
#include "world/cameras/GameCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/GroupComposer.h"
#include "engine/camera/Transposer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Errors.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Cinecameras {

Cinegroup::Cinegroup(std::string name, Tech::Vexel::Scope& scope, PositionMode mode)
    : Physical(scope.NewSceneNode(name), scope, false) {
    // A wrapped object is not destroyed by the deletion itself.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { Destroy(); });
    // The focus object carries the target group component, and Spawn later makes it the camera's
    // look-at object. Being a child of the group's node, it belongs to the same scene branch as
    // the targets.
    auto focus = Engine::SceneObject::Create("Focus", &SceneNode());
    auto& group = focus->AddComponent<Engine::CameraTargetGroup>();
    group.PositionModeValue = mode;
    // Manual rotation leaves the focus object's rotation to callers, and CameraHorizontalAngle
    // reads its forward direction.
    group.RotationModeValue = Engine::CameraTargetGroup::RotationMode::Manual;
    _targetGroup = Engine::Weak<Engine::CameraTargetGroup>(&group);
    _focus = Engine::Weak<Engine::SceneObject>(focus.Get());
}

Engine::Ref<Cinegroup> Cinegroup::Spawn(Tech::Vexel::Scope& scope,
                                        const std::vector<glm::vec3>* groundPositions,
                                        const std::vector<glm::vec3>* otherPositions,
                                        const std::string& groupName, PositionMode mode, LerpMode blendIn) {
    // A null list is read as this shared empty one, so the code below needs no further null
    // checks.
    static const std::vector<glm::vec3> none;
    const auto& ground = groundPositions ? *groundPositions : none;
    const auto& other = otherPositions ? *otherPositions : none;
    auto group = Engine::New<Cinegroup>(groupName + " (Group)", scope, mode);

    // Mean height of the ground points, summed as one share per point. Heights 1, 2 and 3 give 2,
    // so the targets stand at 2.5. With an empty list the loop does not run, so nothing is divided
    // by zero.
    float height = 0;
    for (const auto& position : ground)
        height += position.y / static_cast<float>(ground.size());
    auto* targets = group->TargetGroup();
    targets->Targets.clear();
    targets->Targets.reserve(ground.size() + other.size());
    // One index runs through both lists, so names do not repeat within a group: two ground points
    // and one other point give Target 0, Target 1 and Target 2.
    int index = 0;
    for (const auto& position : ground)
        targets->Targets.push_back(group->CreateTarget("Target " + std::to_string(index++),
                                                       {position.x, height + 0.5f, position.z}, 1, 0.5f));
    for (const auto& position : other)
        targets->Targets.push_back(
            group->CreateTarget("Target " + std::to_string(index++), position, 1, 0.5f));

    auto* render = Physicals::GameCamera::CamrigRender();
    if (!render)
        throw Engine::InvalidOperationError("A group camera needs the world's render camera");
    group->Cinecamera = Engine::New<Cinecameras::Cinecamera>(scope, groupName + " Camera", *render, blendIn);
    // Ties the camera to the group, so a camera is not left in the stack once its group has ended.
    group->Cinecamera->DependsOn(group.Get());
    // Without a virtual camera the group is still returned, but it has no composer: LookTransposer
    // gives null and GroupFrameSize falls back to the default.
    if (auto* camera = group->Cinecamera->VirtualCamera()) {
        camera->SetLookAt(group->_focus.Get());
        auto& composer = camera->Owner().AddComponent<Engine::GroupComposer>();
        composer.Adjustment = Engine::GroupComposer::AdjustmentMode::DollyThenZoom;
        composer.GroupFramingSize = DefaultGroupFrameSize;
        group->_composer = Engine::Weak<Engine::GroupComposer>(&composer);
    }
    return group;
}

Engine::CameraTargetGroup* Cinegroup::TargetGroup() const {
    auto* group = _targetGroup.Get();
    return Engine::Exists(group) ? group : nullptr;
}

Engine::GroupComposer* Cinegroup::LookTransposer() const {
    auto* composer = _composer.Get();
    return Engine::Exists(composer) ? composer : nullptr;
}

Engine::Transposer* Cinegroup::FollowTransposer() const {
    auto* camera = Cinecamera ? Cinecamera->VirtualCamera() : nullptr;
    return camera ? camera->Stage<Engine::Transposer>() : nullptr;
}

glm::vec3 Cinegroup::CameraHorizontalAngle() const {
    auto* focus = _focus.Get();
    // Once the focus object is gone, the positive z axis stands in, so callers still get a unit
    // direction.
    return Engine::Exists(focus) ? focus->GetTransform().Forward() : glm::vec3(0, 0, 1);
}

float Cinegroup::GroupFrameSize() const {
    auto* composer = LookTransposer();
    return composer ? composer->GroupFramingSize : DefaultGroupFrameSize;
}

Engine::CameraTargetGroup::Target Cinegroup::CreateTarget(const std::string& name, glm::vec3 position,
                                                          float weight, float radius) {
    auto target = Engine::SceneObject::Create(name, &SceneNode());
    target->GetTransform().SetPosition(position);
    Engine::CameraTargetGroup::Target entry;
    entry.Object = Engine::Weak<Engine::SceneObject>(target.Get());
    entry.Weight = weight;
    entry.Radius = radius;
    return entry;
}

void Cinegroup::Delete(LerpMode blendOut) {
    // On a group that is already deleted this does nothing, so a second call cannot start another
    // blend.
    if (IsDeleted())
        return;
    // The camera goes first, with the requested blend. If the group ended first, the camera tied
    // to it would end without that blend.
    if (Cinecamera)
        Cinecamera->Delete(blendOut);
    Delete();
}

void Cinegroup::Delete(Engine::CameraBlendDefinition blendOut) {
    if (IsDeleted())
        return;
    if (Cinecamera)
        Cinecamera->Delete(std::move(blendOut));
    Delete();
}

void CamrigExtensionMethods::SetCustomBlend(Engine::CameraBrain& brain,
                                            const std::string& destinationCameraName,
                                            Engine::CameraBlendStyle style, float blendTime,
                                            const std::string& sourceCameraName) {
    // Checked at compile time, because the header repeats the brain's wildcard name as its own
    // constant and the default source would stop matching if the two drifted apart.
    static_assert(std::string_view(AnyCamera) == Engine::CameraBrain::AnyCamera);
    // Replaces the whole list with a single entry, so a blend set by an earlier call is dropped
    // even when it was for another pair of cameras.
    brain.CustomBlends.assign(
        1, Engine::CameraBrain::CustomBlend{sourceCameraName, destinationCameraName, {style, blendTime}});
}

} // namespace Client::Cinecameras
