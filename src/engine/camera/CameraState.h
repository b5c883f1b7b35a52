#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include <cstdint>
#include <functional>

namespace Engine {

class Camera;

/// What a camera sees through: the projection and the clip planes.
struct LensSettings {
    float FieldOfView = 60; ///< vertical, degrees
    float OrthographicSize = 5;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000;
    bool Orthographic = false;

    /// The settings of a real camera.
    static LensSettings FromCamera(const Camera& camera);
    void ApplyTo(Camera& camera) const;
    /// Between two lenses; exactly `b` at t >= 1 and exactly `a` at t <= 0. The projection kind
    /// switches half way.
    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
    bool operator==(const LensSettings&) const = default;
};

/// A camera's pose and lens: what a virtual camera wants and what the brain shows.
struct CameraState {
    glm::vec3 Position{0};
    glm::quat Rotation{1, 0, 0, 0};
    LensSettings Lens;

    glm::vec3 Forward() const { return Rotation * glm::vec3(0, 0, 1); }
    /// Exactly `b` at t >= 1 and exactly `a` at t <= 0; rotations by the shorter arc.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
    bool operator==(const CameraState&) const = default;
};

/// The shape of a blend's weight over its time. The values are stored in content; never renumber.
enum class CameraBlendStyle : int32_t {
    Cut = 0,
    EaseInOut = 1,
    EaseIn = 2,
    EaseOut = 3,
    HardIn = 4,
    HardOut = 5,
    Linear = 6,
    Custom = 7,
};

/// How one camera hands over to another: a style, a time in seconds, and for Custom a curve
/// from 0..1 to a weight.
struct CameraBlendDefinition {
    CameraBlendStyle Style = CameraBlendStyle::Cut;
    float Time = 0;
    std::function<float(float)> CustomCurve;

    CameraBlendDefinition() = default;
    CameraBlendDefinition(CameraBlendStyle style, float time) : Style(style), Time(time) {}

    /// The weight of the incoming camera at a share `t` of the time: 0 at 0, exactly 1 from 1
    /// on (a cut is 1 at once).
    float Weight(float t) const;
    bool IsCut() const { return Style == CameraBlendStyle::Cut || Time <= 0; }
};

/// A style by its content name ("cut", "ease-in-out", "ease-in", "ease-out", "hard-in",
/// "hard-out", "linear"); throws InvalidArgumentError for another name.
CameraBlendStyle ParseBlendStyle(std::string_view name);

} // namespace Engine
