/*
 * Keeps a shared list of running shakes and turns it into one position offset whenever a listener
 * asks. Sources add copies of their definition with a velocity, and each shake is then worked out
 * from its age in scene time. Nothing is stepped per frame, so listeners asking at the same time
 * with the same mask get the same signal.
 */
#include "engine/camera/CameraImpulse.h"

#include "engine/camera/CameraNoise.h"
#include "engine/core/StaticReset.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

// Holds its own copy of the definition, so later changes to the source leave a running shake
// alone.
struct Impulse {
    CameraImpulseDefinition definition;
    glm::vec3 velocity;
    double start;
    uint32_t seed;
};

// The count supplies seeds and does not fall when shakes end or Clear is called, so successive
// shakes get different curves.
struct Impulses {
    std::vector<Impulse> live;
    uint32_t count = 0;
};

Impulses& TheImpulses() {
    static Impulses impulses = [] {
        StaticReset::Register("Engine::CameraImpulseManager", [] { TheImpulses() = Impulses(); });
        return Impulses();
    }();
    return impulses;
}

} // namespace

// With the default times, 0.01 s gives 0.5, 0.07 s gives 1 and 0.37 s, halfway through the decay,
// gives 0.25. A zero attack or decay time never reaches its division, because the earlier tests
// already return.
float CameraImpulseDefinition::Envelope(float t) const {
    if (t < 0 || t >= Duration())
        return 0;
    if (t < AttackTime)
        return t / AttackTime;
    if (t < AttackTime + SustainTime)
        return 1;
    float u = (t - AttackTime - SustainTime) / DecayTime;
    return (1 - u) * (1 - u);
}

void CameraImpulseManager::Add(const CameraImpulseDefinition& definition, glm::vec3 velocity) {
    auto& impulses = TheImpulses();
    impulses.live.push_back({definition, velocity, Time::TimeSinceStart(), impulses.count++});
}

glm::vec3 CameraImpulseManager::Signal(uint32_t channelMask) {
    auto& impulses = TheImpulses();
    double now = Time::TimeSinceStart();
    // Ended shakes are dropped whatever their channel, before the mask is looked at.
    std::erase_if(impulses.live, [&](const Impulse& i) { return now - i.start >= i.definition.Duration(); });
    glm::vec3 sum(0);
    for (const auto& impulse : impulses.live) {
        if ((impulse.definition.Channel & channelMask) == 0)
            continue;
        float t = float(now - impulse.start);
        float strength = impulse.definition.Envelope(t) * impulse.definition.AmplitudeGain;
        // The samples below add 0.5 because the noise is 0 at whole numbers: at 12 wobbles a
        // second, 0.25 s gives phase 3, which is read at 3.5.
        float phase = t * impulse.definition.Frequency;
        // Mostly along the impulse's direction, with some sideways wobble so it reads as a shake.
        float along = CameraNoise::Sample(impulse.seed * 3, phase + 0.5f);
        // Each shake uses three neighbouring curves, 0 to 2 for seed 0 and 3 to 5 for seed 1, so
        // none are shared. The sideways part lies on the world x and y axes and scales with the
        // velocity's length, so a zero velocity gives no shake.
        glm::vec3 side = glm::vec3(CameraNoise::Sample(impulse.seed * 3 + 1, phase + 0.5f),
                                   CameraNoise::Sample(impulse.seed * 3 + 2, phase + 0.5f), 0);
        sum += (impulse.velocity * along + side * glm::length(impulse.velocity) * 0.3f) * strength;
    }
    return sum;
}

bool CameraImpulseManager::HasActiveImpulses() {
    // A mask of 0 matches no channel, so this call only drops the ended shakes before the list is
    // tested.
    Signal(0);
    return !TheImpulses().live.empty();
}

void CameraImpulseManager::Clear() { TheImpulses().live.clear(); }

void CameraImpulseSource::GenerateImpulse(glm::vec3 velocity) {
    CameraImpulseManager::Add(Definition, velocity);
}

void CameraImpulseSource::Read(TemplateReader& reader) {
    using namespace JsonFields;
    Definition.AmplitudeGain = Float(reader, "amplitude", Definition.AmplitudeGain);
    Definition.Frequency = Float(reader, "frequency", Definition.Frequency);
    Definition.AttackTime = Float(reader, "attack", Definition.AttackTime);
    Definition.SustainTime = Float(reader, "sustain", Definition.SustainTime);
    Definition.DecayTime = Float(reader, "decay", Definition.DecayTime);
    DefaultVelocity = Vec3(reader, "velocity", DefaultVelocity);
}

// The offset is added in world axes, without the camera's rotation. The time step is unused
// because the shakes run on scene time.
void CameraImpulseListener::Apply(VirtualCamera&, CameraState& state, float) {
    state.Position += CameraImpulseManager::Signal(ChannelMask) * Gain;
}

void CameraImpulseListener::Read(TemplateReader& reader) { Gain = JsonFields::Float(reader, "gain", Gain); }

} // namespace Engine
