#pragma once

#include "engine/render/CameraView.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace Engine::UI {

class RectTransform;

/// The camera a canvas is seen through, with the size of the target it draws into. Screen
/// points are pixels of that target with the origin at the lower left. An overlay canvas has
/// none: its world space is the screen's pixels.
struct EventCamera {
    CameraView View;
    float TargetWidth = 0;
    float TargetHeight = 0;
};

/// Where a screen point lands on a rectangle's plane, in its local space; none when the ray
/// runs parallel to the plane or the plane lies behind the camera.
std::optional<glm::vec2> ScreenPointToLocalPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                 const EventCamera* camera);
/// Whether the screen point falls inside the rectangle (grown by `padding`: left, bottom,
/// right, top).
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint, const EventCamera* camera,
                                  glm::vec4 padding = glm::vec4(0));
/// The screen point of a world point.
glm::vec2 WorldToScreenPoint(glm::vec3 world, const EventCamera* camera);

} // namespace Engine::UI
