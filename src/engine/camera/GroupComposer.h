#pragma once

#include "engine/camera/VirtualCamera.h"

namespace Engine {

/// The aim of a virtual camera whose look-at is a target group (or any object, framed as a
/// point): it turns the camera to the group, then moves it in or out (dolly) and narrows or
/// widens the lens (zoom) until the group's bounding sphere fills `GroupFramingSize` of the
/// view's height.
class GroupComposer : public Cloneable<GroupComposer, CameraAim> {
public:
    enum class AdjustmentMode : int32_t { ZoomOnly = 0, DollyOnly = 1, DollyThenZoom = 2 };

    float GroupFramingSize = 0.8f;
    AdjustmentMode Adjustment = AdjustmentMode::ZoomOnly;
    /// Seconds to close most of a framing change; 0 frames at once.
    float FrameDamping = 0.5f;
    float MaxDollyIn = 5000;
    float MaxDollyOut = 5000;
    float MinimumDistance = 1;
    float MaximumDistance = 5000;
    float MinimumFOV = 3;
    float MaximumFOV = 60;
    float MinimumOrthoSize = 1;
    float MaximumOrthoSize = 5000;

    void Aim(VirtualCamera& camera, CameraState& state, float deltaTime) override;

protected:
    void Read(TemplateReader& reader) override;

private:
    float _dolly = 0;
    float _fov = -1;
};

} // namespace Engine
