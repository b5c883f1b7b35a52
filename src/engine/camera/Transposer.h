#pragma once

#include "engine/camera/VirtualCamera.h"

namespace Engine {

/// A body stage that keeps the camera at an offset from its follow target: in world axes, in the
/// target's own axes, or in the target's axes turned only about the world's up. Each axis has its
/// own damping (seconds to close most of the gap; 0 follows at once).
class Transposer : public Cloneable<Transposer, CameraBody> {
public:
    enum class BindingMode : int32_t { WorldSpace = 0, LockToTarget = 1, LockToTargetWithWorldUp = 2 };

    BindingMode Binding = BindingMode::WorldSpace;
    glm::vec3 FollowOffset{0, 0, -10};
    glm::vec3 Damping{1, 1, 1};

    /// Where the camera would stand with no damping.
    glm::vec3 TargetPosition(const VirtualCamera& camera) const;

    void Place(VirtualCamera& camera, CameraState& state, float deltaTime) override;

protected:
    void Read(TemplateReader& reader) override;
};

} // namespace Engine
