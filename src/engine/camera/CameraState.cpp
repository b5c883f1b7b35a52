/*
 * Copies lens values to and from a real camera, mixes camera states and shapes blend progress into
 * a weight. A blend passes its elapsed share through Weight and hands the result to
 * CameraState::Lerp, which mixes the lens as well. The ends are returned unmixed, so a finished
 * blend matches its target exactly.
 */
#include "engine/camera/CameraState.h"

#include "engine/core/Errors.h"
#include "engine/render/Camera.h"
#include "engine/tween/EaseType.h"

#include <algorithm>
#include <string>

namespace Engine {

LensSettings LensSettings::FromCamera(const Camera& camera) {
    // The values are matched by position, so their order must follow that of the members of
    // LensSettings.
    return {camera.FieldOfView(), camera.OrthographicSize(), camera.NearClipPlane(), camera.FarClipPlane(),
            camera.Orthographic()};
}

void LensSettings::ApplyTo(Camera& camera) const {
    camera.SetFieldOfView(FieldOfView);
    camera.SetOrthographicSize(OrthographicSize);
    camera.SetNearClipPlane(NearClipPlane);
    camera.SetFarClipPlane(FarClipPlane);
    camera.SetOrthographic(Orthographic);
}

// Fields of view of 40 and 60 at 0.25 give 45. The projection kind cannot be mixed, so it switches
// from a to b at the halfway point.
LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
    if (t >= 1)
        return b;
    if (t <= 0)
        return a;
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {mix(a.FieldOfView, b.FieldOfView), mix(a.OrthographicSize, b.OrthographicSize),
            mix(a.NearClipPlane, b.NearClipPlane), mix(a.FarClipPlane, b.FarClipPlane),
            t < 0.5f ? a.Orthographic : b.Orthographic};
}

// A t outside 0 to 1 gives the nearer end, never a state beyond it.
CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    if (t >= 1)
        return b;
    if (t <= 0)
        return a;
    return {a.Position + (b.Position - a.Position) * t, glm::slerp(a.Rotation, b.Rotation, t),
            LensSettings::Lerp(a.Lens, b.Lens, t)};
}

// A cut has full weight at once. The ends are settled before any curve runs, so a custom curve
// need not start at 0 or finish at 1.
float CameraBlendDefinition::Weight(float t) const {
    if (IsCut() || t >= 1)
        return 1;
    if (t <= 0)
        return 0;
    switch (Style) {
    case CameraBlendStyle::EaseInOut: return Ease(EaseType::InOutSine, t);
    case CameraBlendStyle::EaseIn: return Ease(EaseType::InQuad, t);
    case CameraBlendStyle::EaseOut: return Ease(EaseType::OutQuad, t);
    case CameraBlendStyle::HardIn: return Ease(EaseType::InCubic, t);
    case CameraBlendStyle::HardOut: return Ease(EaseType::OutCubic, t);
    // A curve that overshoots to 1.2 is held at 1. Without a function, the custom style runs
    // linearly.
    case CameraBlendStyle::Custom: return CustomCurve ? std::clamp(CustomCurve(t), 0.0f, 1.0f) : t;
    default: return t;
    }
}

// The match is exact, including case. Custom has no name here, so it can only be set in code. Any
// other text, the empty string included, throws, and CameraBrain::Read passes the message to its
// reader.
CameraBlendStyle ParseBlendStyle(std::string_view name) {
    static const std::pair<const char*, CameraBlendStyle> names[] = {
        {"cut", CameraBlendStyle::Cut},        {"ease-in-out", CameraBlendStyle::EaseInOut},
        {"ease-in", CameraBlendStyle::EaseIn}, {"ease-out", CameraBlendStyle::EaseOut},
        {"hard-in", CameraBlendStyle::HardIn}, {"hard-out", CameraBlendStyle::HardOut},
        {"linear", CameraBlendStyle::Linear}};
    for (const auto& [text, style] : names)
        if (name == text)
            return style;
    throw InvalidArgumentError(
        "\"" + std::string(name) +
        "\" is not a blend (cut, ease-in-out, ease-in, ease-out, hard-in, hard-out, linear)");
}

} // namespace Engine
