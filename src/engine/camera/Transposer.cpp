/*
 * Computes where a camera should stand relative to its follow target and moves the state's
 * position towards it. VirtualCamera runs Place before the aim and then writes the position to its
 * object, which is where the next update's damping starts.
 */
#include "engine/camera/Transposer.h"

#include "engine/camera/CameraDamping.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Engine {

glm::vec3 Transposer::TargetPosition(const VirtualCamera& camera) const {
    SceneObject* target = camera.Follow();
    // Without a target the goal is the camera's own position, so Place leaves a state that starts
    // there unchanged.
    if (!target || target->IsDestroyed())
        return camera.GetTransform().Position();
    const Transform& at = target->GetTransform();
    switch (Binding) {
    case BindingMode::WorldSpace: return at.Position() + FollowOffset;
    case BindingMode::LockToTarget: return at.Position() + at.Rotation() * FollowOffset;
    case BindingMode::LockToTargetWithWorldUp: {
        glm::vec3 forward = at.Forward();
        // Keeps the heading and drops pitch and roll. A target facing +x gives 90 degrees, which
        // turns the offset (0, 0, -10) into (-10, 0, 0).
        float yaw = std::atan2(forward.x, forward.z);
        return at.Position() + glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * FollowOffset;
    }
    }
    return at.Position() + FollowOffset;
}

void Transposer::Place(VirtualCamera& camera, CameraState& state, float deltaTime) {
    glm::vec3 wanted = TargetPosition(camera);
    glm::vec3 from = state.Position;
    // Damping acts along world axes in every binding mode, even when the offset turns with the
    // target.
    for (int axis = 0; axis < 3; ++axis)
        state.Position[axis] =
            from[axis] + (wanted[axis] - from[axis]) * CameraDamping::Share(Damping[axis], deltaTime);
}

void Transposer::Read(TemplateReader& reader) {
    using namespace JsonFields;
    FollowOffset = Vec3(reader, "offset", FollowOffset);
    Damping = Vec3(reader, "damping", Damping);
    Binding = Choice(reader, "binding",
                     {{"world", BindingMode::WorldSpace},
                      {"target", BindingMode::LockToTarget},
                      {"target-yaw", BindingMode::LockToTargetWithWorldUp}},
                     BindingMode::WorldSpace);
}

} // namespace Engine
