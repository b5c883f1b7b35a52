#pragma once

#include <glm/vec2.hpp>

namespace Engine::UI {

struct EventCamera;

/// A component that can refuse pointer hits on the graphics of its object and below.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const EventCamera* camera) const = 0;
};

} // namespace Engine::UI
