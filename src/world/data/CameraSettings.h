#pragma once

#include "world/data/CameraNode.h"
#include "world/data/SceneObjectReference.h"
#include "world/data/WorldEnums.h"

#include <glm/vec3.hpp>

#include <array>
#include <vector>

namespace Client::EditorWorldData {

/// The settings of a placed camera that are plain values: the runtime record and the editor
/// object that becomes it both carry them, so the two cannot drift apart. The references to
/// other placed objects differ in kind between the two and stay with each.
struct CameraSettings {
    /// Distance kept from the player by a camera that follows the player.
    float FollowDistance = 0;
    /// The collider that confines the camera, when set.
    SceneObjectReference CameraConfinerColliderReference;
    /// Vertical, in degrees.
    float Fov = 0;
    Tech::Vexel::CameraMode Mode = Tech::Vexel::CameraMode::Fixed;
    /// Rotation and field-of-view keys along the camera spline.
    std::vector<CameraNode> CameraNodes;
    bool UseRotationNodes = false;
    /// Arrival and braking radius of a spline camera.
    float TargetRadius = 0;
    float SlowDownRadius = 0;
    float MaxTrackSpeed = 0;
    float MaxRotationSpeed = 0;
    /// Distance, height and yaw offset (degrees) of an orbiting camera around its target.
    float OrbitRadius = 0;
    float OrbitHeight = 0;
    float OrbitOffset = 0;
    /// Along the target's own right, up and forward axes.
    glm::vec3 PivotOffset{0.0f};
    /// An orbiting camera keeps its yaw within the half circle that starts at the given yaw.
    bool LimitToHemisphere = false;
    float HemisphereLimitStart = 0;
    /// Near and far.
    std::array<float, 2> ClippingPlanes{0.2f, 1000.0f};
};

} // namespace Client::EditorWorldData
