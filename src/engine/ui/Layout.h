#pragma once

#include <boost/describe/enum.hpp>

namespace Engine::UI {

class RectTransform;

/// A component that has sizes to offer to the layout above it. The layout asks for the
/// horizontal sizes of everything first, then places horizontally, then the same vertically,
/// so vertical sizes may depend on widths (wrapped text).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    /// Negative means "no opinion".
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    /// Among the elements of one object, the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }
};

/// A component that places rectangles: its children (a group) or itself (a fitter).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

/// An element that asks its group to leave it alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

/// Corners a layout can align its block to.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
BOOST_DESCRIBE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                    LowerLeft, LowerCenter, LowerRight)

/// Inner margins in canvas units.
struct RectOffset {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
    float Horizontal() const { return Left + Right; }
    float Vertical() const { return Top + Bottom; }
    bool operator==(const RectOffset&) const = default;
};

/// The sizes an object offers, from all of its layout elements.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
};

} // namespace Engine::UI
