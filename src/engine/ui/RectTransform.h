#pragma once

#include "engine/render/Rect.h"
#include "engine/scene/Transform.h"

#include <glm/vec2.hpp>

#include <array>

namespace Engine {
class TemplateReader;
}

namespace Engine::UI {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

/// The transform of a user-interface object: a rectangle placed in its parent's rectangle
/// by anchors (fractions of the parent), a pivot (a fraction of itself), a position of the
/// pivot from the anchors and a size beyond the anchors' span.
///
/// The local position is the truth for the pivot; when the parent's rectangle changes,
/// children keep their anchored positions and stretched children change size.
class RectTransform : public Cloneable<RectTransform, Transform> {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    glm::vec2 AnchorMin() const noexcept { return _anchorMin; }
    glm::vec2 AnchorMax() const noexcept { return _anchorMax; }
    glm::vec2 Pivot() const noexcept { return _pivot; }
    glm::vec2 SizeDelta() const noexcept { return _sizeDelta; }
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    /// Moves the pivot; the rectangle moves with it, as the pivot is its reference point.
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 size);

    /// The pivot's position relative to the point the anchors give in the parent.
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    /// Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);

    /// The rectangle in local space: the pivot sits at the origin.
    Rect GetRect() const;
    glm::vec2 Size() const;
    /// Sets the size on one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors to one edge of the parent at `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// Lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    /// Rises with every change of this rectangle's size or place in its parent.
    uint64_t RectVersion() const noexcept { return _rectVersion; }

    /// The rectangle of the parent, or a zero rectangle when the parent has none.
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    /// A point of the parent's rectangle for given anchor fractions.
    glm::vec2 AnchorReference() const;

    /// Makes the rectangle fill its parent.
    void Stretch();

protected:
    void Read(TemplateReader& reader) override;
    /// The size came from outside (a driving parent); children and graphics follow.
    void RectChanged();
    /// A new parent may give this rectangle a new size: the children keep their anchors.
    void ChangeParent(const std::function<void()>& change) override;

private:
public:
    /// For the rectangle above, which follows its whole tree: its rectangle changed and
    /// `oldReference` was this one's anchor point.
    void OnParentRectChangedFrom(glm::vec2 oldReference);

private:
    void Shift(glm::vec2 by);

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _sizeDelta{100, 100};
    uint64_t _rectVersion = 1;
};

} // namespace Engine::UI
