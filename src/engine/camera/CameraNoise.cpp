/*
 * Moves and turns a virtual camera with smooth noise built from hashed slopes. Apply advances a
 * private clock and reads six separate curves from it, three for position and three for rotation,
 * so the wobble depends only on the seed, the settings and the time run so far.
 */
#include "engine/camera/CameraNoise.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/TemplateReader.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
/// A slope in -1..1 for each whole step and seed.
float Gradient(uint32_t seed, int32_t step) {
    // Unsigned arithmetic wraps, so negative steps and large seeds still hash to defined values.
    // The low 24 bits are then scaled to the slope range.
    uint32_t h = uint32_t(step) * 0x27D4EB2Du ^ (seed * 0x165667B1u + 0x9E3779B9u);
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    h *= 0xC2B2AE3Du;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
}
} // namespace

float CameraNoise::Sample(uint32_t seed, float t) {
    float floor = std::floor(t);
    int32_t step = int32_t(floor);
    float f = t - floor;
    // Gradient noise: a slope at each whole step, blended with a quintic fade.
    float a = Gradient(seed, step) * f;
    float b = Gradient(seed, step + 1) * (f - 1);
    float fade = f * f * f * (f * (f * 6 - 15) + 10);
    // Opposite slopes of 1 and -1 meet at 0.5 midway between steps, so doubling fills the range up
    // to 1.
    return std::clamp((a + (b - a) * fade) * 2.0f, -1.0f, 1.0f);
}

void CameraNoise::Apply(VirtualCamera&, CameraState& state, float deltaTime) {
    // The clock runs even at zero amplitude. Because it adds up scaled steps, changing a frequency
    // alters the speed without a jump; a zero or negative step holds the wobble still.
    if (deltaTime > 0)
        _time += deltaTime * Frequency * FrequencyGain;
    if (AmplitudeGain == 0)
        return;
    glm::vec3 move, turn;
    for (int axis = 0; axis < 3; ++axis) {
        // Seed 0 uses curves 0 to 5 and seed 1 uses 6 to 11, so neighbouring seeds do not overlap.
        move[axis] = PositionAmplitude[axis] * Sample(Seed * 6 + uint32_t(axis), _time);
        turn[axis] = RotationAmplitude[axis] * Sample(Seed * 6 + 3 + uint32_t(axis), _time);
    }
    // Must come before the rotation changes, so that the offset follows the axes of the unshaken
    // camera.
    state.Position += state.Rotation * (move * AmplitudeGain);
    state.Rotation = state.Rotation * glm::quat(glm::radians(turn * AmplitudeGain));
}

void CameraNoise::Read(TemplateReader& reader) {
    using namespace JsonFields;
    PositionAmplitude = Vec3(reader, "position", PositionAmplitude);
    RotationAmplitude = Vec3(reader, "rotation", RotationAmplitude);
    Frequency = Float(reader, "frequency", Frequency);
    AmplitudeGain = Float(reader, "amplitude", AmplitudeGain);
    Seed = uint32_t(Int(reader, "seed", int(Seed)));
}

} // namespace Engine
