/*
 * Measures, resizes and compares UI rectangles, and compares vectors with a tolerance. Sizes are
 * read and written through a coordinate system, where `GetSize` and `SizeDeltaFor` act as opposite
 * directions of one conversion and share `ParentSize`. The overlap and containment tests both work
 * on the world span of the corners, leaving z out.
 */
#include "framework/engine/VectorTools.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Tech::Vexel {

namespace {
// The tolerance grows with the values: near 1000 it is about 0.001. The tiny floor keeps it above
// zero, so that 0 matches 0 under the strict comparison. A NaN on either side matches nothing.
bool Near(float a, float b) {
    return std::abs(b - a) < std::max(0.000001f * std::max(std::abs(a), std::abs(b)),
                                      8 * std::numeric_limits<float>::denorm_min());
}
} // namespace

glm::vec2 RteExtensionMethods::ParentSize(const Engine::UI::RectTransform& rect) {
    if (auto* parent = rect.Owner().Parent())
        if (auto* parentRect = dynamic_cast<const Engine::UI::RectTransform*>(&parent->GetTransform())) {
            Engine::Rect r = parentRect->GetRect();
            return {r.width, r.height};
        }
    // With 1 x 1 as the parent, a normalized size equals the plain size, and no caller divides by
    // zero.
    return {1, 1};
}

namespace {
/// The smallest and the largest world x and y of the rectangle's corners.
std::pair<glm::vec2, glm::vec2> WorldSpan(const Engine::UI::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    // Both bounds start from a real corner, as starting from zero would stretch the span to the
    // world origin. For a rotated rectangle the span is the upright box around it: a square of
    // side 2 turned by 45 degrees spans about 2.83.
    glm::vec2 low(corners[0]), high(corners[0]);
    for (const auto& corner : corners) {
        low = glm::min(low, glm::vec2(corner));
        high = glm::max(high, glm::vec2(corner));
    }
    return {low, high};
}
} // namespace

bool RteExtensionMethods::Overlaps(const Engine::UI::RectTransform& a, const Engine::UI::RectTransform& b) {
    const auto [aLow, aHigh] = WorldSpan(a);
    const auto [bLow, bHigh] = WorldSpan(b);
    // Spans 0 to 10 and 10 to 20 meet, because 10 <= 10 holds. Both axes have to meet.
    return aLow.x <= bHigh.x && bLow.x <= aHigh.x && aLow.y <= bHigh.y && bLow.y <= aHigh.y;
}

bool RteExtensionMethods::Contains(const Engine::UI::RectTransform& rect, glm::vec3 worldPoint) {
    const auto [low, high] = WorldSpan(rect);
    return worldPoint.x >= low.x && worldPoint.x <= high.x && worldPoint.y >= low.y && worldPoint.y <= high.y;
}

std::array<glm::vec3, 4> RteExtensionMethods::GetCanvasSpaceCorners(const Engine::UI::RectTransform& rect,
                                                                    const Engine::UI::RectTransform& canvas) {
    auto corners = rect.GetWorldCorners();
    for (auto& corner : corners)
        corner = canvas.Owner().GetTransform().InverseTransformPoint(corner);
    return corners;
}

bool VectorTools::IsAproximately(glm::vec2 a, glm::vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

bool VectorTools::IsAproximately(glm::vec3 a, glm::vec3 b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}

glm::vec2 RteExtensionMethods::GetSize(const Engine::UI::RectTransform& rect, CoordinateSystem system) {
    Engine::Rect r = rect.GetRect();
    glm::vec2 size{r.width, r.height};
    switch (system) {
    case CoordinateSystem::IgnoreAnchorsAndPivot:
    case CoordinateSystem::IgnoreAnchors: return size;
    case CoordinateSystem::IgnoreAnchorsAndPivotNormalized:
    case CoordinateSystem::IgnoreAnchorsNormalized: {
        glm::vec2 parent = ParentSize(rect);
        // A width of 50 in a parent 200 wide gives 0.25; a parent without extent gives 0 instead
        // of a division by zero.
        return {parent.x != 0 ? size.x / parent.x : 0, parent.y != 0 ? size.y / parent.y : 0};
    }
    case CoordinateSystem::RelativeToAnchors: return rect.SizeDelta();
    }
    return {0, 0};
}

namespace {

/// The size delta along one axis that gives `size` in that system.
float SizeDeltaFor(const Engine::UI::RectTransform& rect, int axis, float size, CoordinateSystem system) {
    // The anchors already cover part of the size, and the delta supplies the rest. With a parent
    // of 200 and anchors at 0.25 and 0.75 the span is 100, so a size of 150 needs a delta of 50,
    // and so does a normalized size of 0.75. A delta may be negative when the size is smaller than
    // the span.
    const float parent = RteExtensionMethods::ParentSize(rect)[axis];
    const float span = (rect.AnchorMax()[axis] - rect.AnchorMin()[axis]) * parent;
    switch (system) {
    case CoordinateSystem::IgnoreAnchorsAndPivot:
    case CoordinateSystem::IgnoreAnchors: return size - span;
    case CoordinateSystem::IgnoreAnchorsAndPivotNormalized:
    case CoordinateSystem::IgnoreAnchorsNormalized: return size * parent - span;
    case CoordinateSystem::RelativeToAnchors: return size;
    }
    // A value outside the enum keeps the present delta, so the setters then change nothing.
    return rect.SizeDelta()[axis];
}

} // namespace

void RteExtensionMethods::SetWidth(Engine::UI::RectTransform& rect, float width, CoordinateSystem system) {
    rect.SetSizeDelta({SizeDeltaFor(rect, 0, width, system), rect.SizeDelta().y});
}

void RteExtensionMethods::SetHeight(Engine::UI::RectTransform& rect, float height, CoordinateSystem system) {
    rect.SetSizeDelta({rect.SizeDelta().x, SizeDeltaFor(rect, 1, height, system)});
}

Engine::UI::RectTransform* RteAnchorTools::GetCanvas(Engine::UI::RectTransform* rect) {
    if (!rect)
        return nullptr;
    Engine::UI::RectTransform* top = rect;
    // The climb stops at the first parent that is not a rect transform, so rect transforms above
    // such a gap are not reached. Nothing here checks that the result carries a canvas.
    while (auto* parent = top->Owner().Parent()) {
        auto* parentRect = dynamic_cast<Engine::UI::RectTransform*>(&parent->GetTransform());
        if (!parentRect)
            break;
        top = parentRect;
    }
    return top;
}

} // namespace Tech::Vexel
