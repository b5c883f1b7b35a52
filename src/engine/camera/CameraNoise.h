#pragma once

#include "engine/camera/VirtualCamera.h"

#include <cstdint>

namespace Engine {

/// A steady hand-held wobble of a virtual camera: smooth noise on its position (in its own axes)
/// and rotation (degrees), scaled by `AmplitudeGain` and sped up by `FrequencyGain`. A gain of
/// 0 leaves the camera exactly still. The same seed gives the same wobble.
class CameraNoise : public Cloneable<CameraNoise, CameraExtension> {
public:
    glm::vec3 PositionAmplitude{0.05f, 0.05f, 0};
    glm::vec3 RotationAmplitude{0.5f, 0.5f, 0.25f};
    float Frequency = 0.5f; ///< cycles a second
    float AmplitudeGain = 1;
    float FrequencyGain = 1;
    uint32_t Seed = 0;

    void Apply(VirtualCamera& camera, CameraState& state, float deltaTime) override;
    int Order() const override { return 10; }

    /// Smooth noise in -1..1 along `t`, one curve per seed, passing through 0 at whole `t`.
    static float Sample(uint32_t seed, float t);

protected:
    void Read(TemplateReader& reader) override;

private:
    float _time = 0;
};

} // namespace Engine
