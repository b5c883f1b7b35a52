/*
 * Maps screen points onto a rect's plane by crossing that plane with a ray, and world points back
 * to the screen. A null camera stands for an overlay canvas, whose world x and y are screen
 * pixels. The containment test works in the rect's local space, so it holds for turned and scaled
 * rects too.
 */
#include "engine/ui/EventCamera.h"

#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Engine::UI {

std::optional<glm::vec2> ScreenPointToLocalPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                 const EventCamera* camera) {
    glm::vec3 origin, direction;
    if (!camera) {
        // Overlay canvases lie in the screen's pixel space, seen straight along +z.
        origin = {screenPoint.x, screenPoint.y, -100000.0f};
        direction = {0, 0, 1};
    } else {
        Ray ray = camera->View.ScreenPointToRay(screenPoint, camera->TargetWidth, camera->TargetHeight);
        origin = ray.Origin;
        direction = ray.Direction;
    }
    glm::vec3 planePoint = rect.Position();
    glm::vec3 normal = rect.Rotation() * glm::vec3(0, 0, 1);
    float along = glm::dot(direction, normal);
    // A ray parallel to the plane has no single crossing, and the division below would blow up.
    if (std::abs(along) < 1e-8f)
        return std::nullopt;
    // For an overlay rect at z = 0 facing along z this is 100000 / 1. The normal's sign cancels
    // out, so a rect seen from behind is hit as well; a negative result means the plane lies
    // behind the ray's start.
    float distance = glm::dot(planePoint - origin, normal) / along;
    if (distance < 0)
        return std::nullopt;
    glm::vec3 hit = origin + direction * distance;
    glm::vec3 local = rect.InverseTransformPoint(hit);
    return glm::vec2(local.x, local.y);
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint, const EventCamera* camera,
                                  glm::vec4 padding) {
    auto local = ScreenPointToLocalPoint(rect, screenPoint, camera);
    if (!local)
        return false;
    Rect r = rect.GetRect();
    // Padding is left, bottom, right, top, and positive values grow the area: with a left edge at
    // -50, padding.x = 10 accepts points from -60 on. The edges themselves count as inside.
    return local->x >= r.XMin() - padding.x && local->x <= r.XMax() + padding.z &&
           local->y >= r.YMin() - padding.y && local->y <= r.YMax() + padding.w;
}

glm::vec2 WorldToScreenPoint(glm::vec3 world, const EventCamera* camera) {
    if (!camera)
        return {world.x, world.y};
    glm::vec3 screen = camera->View.WorldToScreenPoint(world, camera->TargetWidth, camera->TargetHeight);
    return {screen.x, screen.y};
}

} // namespace Engine::UI
