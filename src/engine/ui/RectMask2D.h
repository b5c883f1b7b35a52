#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/RaycastFilter.h"

#include <glm/vec4.hpp>

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

class RectTransform;

/// Clips everything below it to its rectangle. Clipping cuts the triangles themselves, so
/// clipped graphics still batch with their neighbours. What it hides takes no taps either.
class RectMask2D : public Cloneable<RectMask2D, Component>, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(glm::vec2 screenPoint, const EventCamera* camera) const override;
    /// Shrinks the clipping rectangle: left, bottom, right, top.
    glm::vec4 Padding{0};
    RectTransform& Rect() const;
};

/// Clips everything below it to the shape its graphic draws, through the stencil buffer.
/// Each mask costs draw calls of its own; prefer RectMask2D for rectangles. What lies outside
/// its rectangle takes no taps.
class Mask : public Cloneable<Mask, Component>, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(glm::vec2 screenPoint, const EventCamera* camera) const override;
    /// Draw the mask's own graphic, or only use its shape.
    bool ShowMaskGraphic() const noexcept { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool show);

protected:
    void Read(TemplateReader& reader) override;

private:
    bool _showMaskGraphic = true;
};

} // namespace Engine::UI
