#pragma once

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/Color32.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace Engine {

enum class CameraClearFlags : uint8_t {
    Skybox,     ///< the sky gradient of the render settings, then depth
    SolidColor, ///< the background colour and depth
    Depth,      ///< depth only: draws over what earlier cameras left
    Nothing,
};

/// Everything a camera draws with, free of the scene: the camera component fills one in from
/// its transform and settings. The engine is left-handed and y-up; a camera looks along +z.
struct CameraView {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    bool orthographic = false;
    float fieldOfView = 60;     ///< vertical, degrees
    float orthographicSize = 5; ///< half the view's height in world units
    float nearClip = 0.3f;
    float farClip = 1000;
    /// Normalised (0..1) rectangle of the target that the camera draws into.
    Rect viewport{0, 0, 1, 1};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background = Color::Hex(0x9ED8F0);
    /// Bit n draws objects on layer n.
    uint32_t cullingMask = 0xFFFFFFFF;
    /// None draws into the active render texture, or the screen.
    Ref<RenderTexture> target;
    /// Replacement drawing: every object whose shader carries the tag `replacementTag` with
    /// the same value as this shader's is drawn with this shader instead (all objects when
    /// the tag is empty); others are skipped.
    Ref<Shader> replacementShader;
    std::string replacementTag;
    /// Set for a projection that is not computed from the fields above.
    bool customProjection = false;
    glm::mat4 projection{1};

    glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
    glm::mat4 WorldToCamera() const;
    /// For a target of the given pixel size (the viewport's part of it sets the aspect).
    glm::mat4 Projection(float targetWidth, float targetHeight) const;
    float Aspect(float targetWidth, float targetHeight) const;

    /// The viewport in pixels of a target, rounded as the device uses it.
    Rect PixelRect(float targetWidth, float targetHeight) const;

    /// World point to screen pixels (x, y) of a target, with z the distance in front.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, float targetWidth, float targetHeight) const;
    /// World point to viewport coordinates (0..1 across the camera's rectangle), z distance.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world, float targetWidth, float targetHeight) const;
    /// Screen pixels (x, y) and a distance z in front of the camera to a world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, float targetWidth, float targetHeight) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint, float targetWidth,
                                   float targetHeight) const;
    /// The ray through a screen point (pixels of a target), from the near plane away from the
    /// camera: what a pointer at that point reaches.
    Ray ScreenPointToRay(glm::vec2 screen, float targetWidth, float targetHeight) const;
};

} // namespace Engine
