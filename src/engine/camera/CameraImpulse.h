#pragma once

#include "engine/camera/VirtualCamera.h"

#include <cstdint>

namespace Engine {

/// The shape of one shake: it rises over `AttackTime`, holds for `SustainTime` and dies away
/// over `DecayTime`, after which it is exactly 0 and forgotten.
struct CameraImpulseDefinition {
    float AmplitudeGain = 1;
    float Frequency = 12; ///< wobbles a second
    float AttackTime = 0.02f;
    float SustainTime = 0.1f;
    float DecayTime = 0.5f;
    /// Listeners hear impulses whose channel shares a bit with their mask.
    uint32_t Channel = 1;

    float Duration() const { return AttackTime + SustainTime + DecayTime; }
    /// The envelope at `t` seconds after the start: 0..1, 0 from `Duration()` on.
    float Envelope(float t) const;
};

/// The shakes under way: a listener sums them. Their clock is the scene time.
class CameraImpulseManager {
public:
    static void Add(const CameraImpulseDefinition& definition, glm::vec3 velocity);
    /// The sum of the signals on the given channels now; impulses that have ended are dropped.
    static glm::vec3 Signal(uint32_t channelMask);
    static bool HasActiveImpulses();
    static void Clear();
};

/// Sends a shake when asked (a landing, a door slam): `velocity` sets its direction and strength.
class CameraImpulseSource : public Cloneable<CameraImpulseSource, Component> {
public:
    CameraImpulseDefinition Definition;
    glm::vec3 DefaultVelocity{0, -0.15f, 0};

    void GenerateImpulse() { GenerateImpulse(DefaultVelocity); }
    void GenerateImpulse(glm::vec3 velocity);
    void GenerateImpulseWithForce(float force) { GenerateImpulse(DefaultVelocity * force); }

protected:
    void Read(TemplateReader& reader) override;
};

/// Lets impulses move a virtual camera: their signal, times `Gain`, is added to its position.
class CameraImpulseListener : public Cloneable<CameraImpulseListener, CameraExtension> {
public:
    float Gain = 1;
    uint32_t ChannelMask = 0xFFFFFFFFu;

    void Apply(VirtualCamera& camera, CameraState& state, float deltaTime) override;
    int Order() const override { return 20; }

protected:
    void Read(TemplateReader& reader) override;
};

} // namespace Engine
