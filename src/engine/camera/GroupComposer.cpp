/*
 * Turns a camera towards its look-at target and, when that is a group with some size, dollies or
 * zooms until the group takes the wanted share of the view's height. VirtualCamera calls Aim after
 * the body has set the position, with a negative time when damping is to be skipped. The damped
 * dolly and field of view persist between calls.
 */
#include "engine/camera/GroupComposer.h"

#include "engine/camera/CameraDamping.h"
#include "engine/camera/CameraTargetGroup.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
float ApproachValue(float from, float to, float damping, float deltaTime) {
    float share = CameraDamping::Share(damping, deltaTime);
    // A full share returns the goal itself, so rounding cannot leave the value just short of it.
    return share >= 1 ? to : from + (to - from) * share;
}
} // namespace

void GroupComposer::Aim(VirtualCamera& camera, CameraState& state, float deltaTime) {
    SceneObject* target = camera.LookAt();
    if (!target || target->IsDestroyed())
        return;
    auto* group = target->GetComponent<CameraTargetGroup>();
    // Brings the group's object up to date now instead of waiting for the group's own LateUpdate.
    if (group)
        group->DoUpdate();
    glm::vec3 centre = group ? group->Position() : target->GetTransform().Position();
    float radius = group ? group->BoundingRadius() : 0.0f;

    glm::quat wanted = Transform::LookRotation(centre - state.Position, glm::vec3(0, 1, 0));
    state.Rotation = CameraDamping::Approach(state.Rotation, wanted, camera.RotationDamping, deltaTime);
    // A plain object has radius 0 and is done once the camera has turned. The framing check also
    // keeps the division below from dividing by 0.
    if (radius <= 0 || GroupFramingSize <= 0)
        return;

    // The height of view the group should have at its distance.
    float height = 2 * radius / GroupFramingSize;
    // Radius 2 at framing 0.8 needs a height of 5. The orthographic size is half the view's
    // height, so 2.5; distance plays no part.
    if (state.Lens.Orthographic) {
        state.Lens.OrthographicSize = std::clamp(height * 0.5f, MinimumOrthoSize, MaximumOrthoSize);
        return;
    }
    glm::vec3 toCentre = centre - state.Position;
    float distance = glm::length(toCentre);
    if (distance < 1e-4f)
        return;
    glm::vec3 along = toCentre / distance;
    if (Adjustment != AdjustmentMode::ZoomOnly) {
        float tanHalf = std::tan(glm::radians(state.Lens.FieldOfView) * 0.5f);
        float ideal = height / (2 * tanHalf);
        // At 60 degrees a height of 5 fits at about 4.33, so from distance 10 the camera should
        // move in by 5.67. The first clamp bounds the travel, the second the final distance; its
        // upper limit is raised if needed because std::clamp requires ordered bounds.
        ideal = std::clamp(ideal, distance - MaxDollyIn, distance + MaxDollyOut);
        ideal = std::clamp(ideal, MinimumDistance, std::max(MinimumDistance, MaximumDistance));
        // This is the whole offset from the body's position, not a step: VirtualCamera does not
        // write the dollied position back to its object, so offsets do not pile up. Positive moves
        // in.
        _dolly = ApproachValue(_dolly, distance - ideal, FrameDamping, deltaTime);
        state.Position += along * _dolly;
        distance -= _dolly;
    }
    if (Adjustment != AdjustmentMode::DollyOnly) {
        // Uses the distance left after the dolly, so zoom makes up what the dolly could not.
        // Height 5 at distance 10 gives about 28 degrees.
        float fov = glm::degrees(2 * std::atan(height / (2 * std::max(distance, 1e-4f))));
        fov = std::clamp(fov, MinimumFOV, std::max(MinimumFOV, MaximumFOV));
        // A negative stored value means nothing has been framed yet, so the first result is taken
        // without damping.
        _fov = _fov < 0 ? fov : ApproachValue(_fov, fov, FrameDamping, deltaTime);
        state.Lens.FieldOfView = _fov;
    }
}

void GroupComposer::Read(TemplateReader& reader) {
    using namespace JsonFields;
    GroupFramingSize = Float(reader, "framing", GroupFramingSize);
    FrameDamping = Float(reader, "damping", FrameDamping);
    MinimumDistance = Float(reader, "min-distance", MinimumDistance);
    MaximumDistance = Float(reader, "max-distance", MaximumDistance);
    MinimumFOV = Float(reader, "min-fov", MinimumFOV);
    MaximumFOV = Float(reader, "max-fov", MaximumFOV);
    Adjustment = Choice(reader, "adjust",
                        {{"zoom", AdjustmentMode::ZoomOnly},
                         {"dolly", AdjustmentMode::DollyOnly},
                         {"dolly-then-zoom", AdjustmentMode::DollyThenZoom}},
                        AdjustmentMode::ZoomOnly);
}

} // namespace Engine
