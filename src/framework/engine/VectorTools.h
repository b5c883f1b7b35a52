#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace Engine::UI {
class RectTransform;
}

namespace Tech::Vexel {

class VectorTools {
public:
    /// Each component within a millionth of the larger magnitude (or a few of the smallest
    /// floats near zero).
    static bool IsAproximately(glm::vec2 a, glm::vec2 b);
    static bool IsAproximately(glm::vec3 a, glm::vec3 b);
};

/// How a rect transform's size is measured.
enum class CoordinateSystem {
    IgnoreAnchorsAndPivot = 0,           ///< the width and height it covers
    IgnoreAnchorsAndPivotNormalized = 1, ///< that over the parent's size
    IgnoreAnchors = 2,                   ///< the same as 0: the pivot moves a rectangle, never sizes it
    IgnoreAnchorsNormalized = 3,         ///< the same as 1
    RelativeToAnchors = 4,               ///< what it adds to the span of its anchors (the size delta)
};

class RteExtensionMethods {
public:
    /// The size in that system; (0, 0) for a value outside the five.
    static glm::vec2 GetSize(const Engine::UI::RectTransform& rect, CoordinateSystem system);
    /// Makes the size in that system the given width or height, whatever the anchors span; the
    /// anchors, pivot and position stay.
    static void SetWidth(Engine::UI::RectTransform& rect, float width, CoordinateSystem system);
    static void SetHeight(Engine::UI::RectTransform& rect, float height, CoordinateSystem system);
    /// The size of the parent's rectangle, or 1 x 1 when the parent has no rect transform.
    static glm::vec2 ParentSize(const Engine::UI::RectTransform& rect);
    /// Whether the two rectangles' spans in the world's x and y meet (edges touching count).
    static bool Overlaps(const Engine::UI::RectTransform& a, const Engine::UI::RectTransform& b);
    /// Whether the world point lies within the rectangle's span in the world's x and y.
    static bool Contains(const Engine::UI::RectTransform& rect, glm::vec3 worldPoint);
    /// The rectangle's world corners in the local space of `canvas` (a canvas's rectangle, say),
    /// bottom left first and clockwise.
    static std::array<glm::vec3, 4> GetCanvasSpaceCorners(const Engine::UI::RectTransform& rect,
                                                          const Engine::UI::RectTransform& canvas);
};

class RteAnchorTools {
public:
    /// The topmost rect transform above `rect` reached through parents that are rect
    /// transforms; `rect` itself when its parent is not one; null for null.
    static Engine::UI::RectTransform* GetCanvas(Engine::UI::RectTransform* rect);
};

} // namespace Tech::Vexel
