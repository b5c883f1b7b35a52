/*
 * Computes a camera's matrices and maps points between world, viewport and screen space. Nothing
 * is cached: each call works from the current fields and the target size it is given, so a round
 * trip needs the same size both ways. Screen mappings go through the viewport ones, which rest on
 * Projection and WorldToCamera, so a custom projection affects them too.
 */
#include "engine/render/CameraView.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <cmath>

namespace Engine {

glm::mat4 CameraView::WorldToCamera() const {
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
    return glm::inverse(cameraToWorld);
}

float CameraView::Aspect(float targetWidth, float targetHeight) const {
    float w = viewport.width * targetWidth, h = viewport.height * targetHeight;
    // An empty viewport or target gives 1, keeping the division finite.
    return h > 0 ? w / h : 1.0f;
}

glm::mat4 CameraView::Projection(float targetWidth, float targetHeight) const {
    if (customProjection)
        return projection;
    float aspect = Aspect(targetWidth, targetHeight);
    // GL clip space runs -1..1 in depth, so the *_NO forms, whatever GLM's default is.
    if (orthographic)
        return glm::orthoLH_NO(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                               orthographicSize, nearClip, farClip);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Rect CameraView::PixelRect(float targetWidth, float targetHeight) const {
    // Edges are rounded rather than sizes, so viewports sharing an edge meet without a gap: halves
    // of a 101-pixel target become 0..51 and 51..101.
    float x0 = std::round(std::clamp(viewport.x, 0.0f, 1.0f) * targetWidth);
    float y0 = std::round(std::clamp(viewport.y, 0.0f, 1.0f) * targetHeight);
    float x1 = std::round(std::clamp(viewport.XMax(), 0.0f, 1.0f) * targetWidth);
    float y1 = std::round(std::clamp(viewport.YMax(), 0.0f, 1.0f) * targetHeight);
    return Rect::MinMax(x0, y0, x1, y1);
}

glm::vec3 CameraView::WorldToViewportPoint(const glm::vec3& world, float targetWidth,
                                           float targetHeight) const {
    glm::vec4 clip = Projection(targetWidth, targetHeight) * WorldToCamera() * glm::vec4(world, 1);
    // In perspective, w is zero level with the camera and negative behind it, where x and y come
    // out mirrored; callers must check that z is positive.
    glm::vec3 ndc = glm::vec3(clip) / (std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f);
    // Depth is measured in world units along the view direction, not taken from clip space, so
    // ViewportToWorldPoint can take it back as is.
    float depth = glm::dot(world - position, Forward());
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

glm::vec3 CameraView::WorldToScreenPoint(const glm::vec3& world, float targetWidth,
                                         float targetHeight) const {
    glm::vec3 v = WorldToViewportPoint(world, targetWidth, targetHeight);
    return {(viewport.x + v.x * viewport.width) * targetWidth,
            (viewport.y + v.y * viewport.height) * targetHeight, v.z};
}

glm::vec3 CameraView::ViewportToWorldPoint(const glm::vec3& v, float targetWidth, float targetHeight) const {
    glm::mat4 inverse = glm::inverse(Projection(targetWidth, targetHeight) * WorldToCamera());
    glm::vec4 nearPoint = inverse * glm::vec4(v.x * 2 - 1, v.y * 2 - 1, -1, 1);
    glm::vec4 farPoint = inverse * glm::vec4(v.x * 2 - 1, v.y * 2 - 1, 1, 1);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
    // Along the pixel's ray, to the point whose distance in front of the camera is v.z.
    glm::vec3 f = Forward();
    float da = glm::dot(a - position, f), db = glm::dot(b - position, f);
    // Not clamped, so depths outside the clip planes extrapolate along the ray. With da = 1, db =
    // 11 and v.z = 6, t is 0.5.
    float t = std::abs(db - da) > 1e-12f ? (v.z - da) / (db - da) : 0.0f;
    return a + (b - a) * t;
}

glm::vec3 CameraView::ScreenToWorldPoint(const glm::vec3& s, float targetWidth, float targetHeight) const {
    // Undoes WorldToScreenPoint: pixel 600 of 800 with viewport x and width 0.5 gives (0.75 - 0.5)
    // / 0.5 = 0.5.
    float vx = viewport.width > 0 ? (s.x / targetWidth - viewport.x) / viewport.width : 0;
    float vy = viewport.height > 0 ? (s.y / targetHeight - viewport.y) / viewport.height : 0;
    return ViewportToWorldPoint({vx, vy, s.z}, targetWidth, targetHeight);
}

Ray CameraView::ScreenPointToRay(glm::vec2 screen, float targetWidth, float targetHeight) const {
    glm::vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClip}, targetWidth, targetHeight);
    // A second point one unit deeper gives the direction, in perspective and orthographic views
    // alike.
    glm::vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, nearClip + 1.0f}, targetWidth, targetHeight);
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

} // namespace Engine
