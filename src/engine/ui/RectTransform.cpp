/*
 * Derives a rectangle's size and anchor point from its parent whenever they are read, and stores
 * only the local position. Changing a size, anchors or pivot can therefore move anchor points
 * throughout the tree below, so those setters go through ChangeRect: it notes the old points,
 * applies the change and shifts each rectangle below by the difference. Version counters rise
 * along the way.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"

#include <vector>

namespace Engine::UI {

namespace {

/// Runs a change of a rectangle, then moves the children so that they keep their anchored
/// positions in the new rectangle.
template <class F>
void ChangeRect(RectTransform& self, F apply);

} // namespace

RectTransform* RectTransform::ParentRectTransform() const { return dynamic_cast<RectTransform*>(Parent()); }

Rect RectTransform::ParentRect() const {
    if (auto* parent = ParentRectTransform())
        return parent->GetRect();
    return {};
}

glm::vec2 RectTransform::AnchorReference() const {
    Rect parent = ParentRect();
    // The pivot picks a point between the two anchors: anchors 0.25 and 0.75 with pivot 0 give
    // 0.25, which in a parent spanning -100 to 100 is -50.
    glm::vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return parent.Position() + parent.Size() * anchor;
}

// A parent 200 wide, anchors 0.25 and 0.75 and a delta of 10 give 110. When the anchors coincide,
// or the parent has no rectangle, the delta is the whole size.
glm::vec2 RectTransform::Size() const { return ParentRect().Size() * (_anchorMax - _anchorMin) + _sizeDelta; }

Rect RectTransform::GetRect() const {
    glm::vec2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchoredPosition() const { return glm::vec2(LocalPosition()) - AnchorReference(); }

void RectTransform::Shift(glm::vec2 by) {
    if (by.x == 0 && by.y == 0)
        return;
    glm::vec3 local = LocalPosition();
    SetLocalPosition({local.x + by.x, local.y + by.y, local.z});
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    glm::vec2 target = AnchorReference() + position;
    glm::vec3 local = LocalPosition();
    // An unchanged position leaves the version alone. Children need no update after a move,
    // because their anchor points are in this rectangle's local space.
    if (local.x == target.x && local.y == target.y)
        return;
    SetLocalPosition({target.x, target.y, local.z});
    ++_rectVersion;
}

void RectTransform::RectChanged() {
    ChangeRect(*this, [] {});
}

namespace {
/// The anchor points of every rectangle below this one, parents before their children.
struct Below {
    RectTransform* Rect;
    glm::vec2 Reference;
};
void CollectBelow(RectTransform& parent, std::vector<Below>& below) {
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        // The descent stops at a plain transform: a rectangle under one sees a zero parent
        // rectangle, which no change up here can alter.
        if (auto* child = dynamic_cast<RectTransform*>(&parent.Child(i))) {
            below.push_back({child, child->AnchorReference()});
            CollectBelow(*child, below);
        }
    }
}

/// Sizes follow from the parents when they are read, so the anchor points of the whole tree
/// below are taken before the change: a child's corners move with its own parent's new size.
template <class F>
void ChangeRect(RectTransform& self, F apply) {
    std::vector<Below> below;
    CollectBelow(self, below);
    apply();
    for (const auto& entry : below)
        entry.Rect->OnParentRectChangedFrom(entry.Reference);
}
} // namespace

void RectTransform::ChangeParent(const std::function<void()>& change) {
    ChangeRect(*this, change);
    // ChangeRect raises the versions of the rectangles below, not this one's.
    ++_rectVersion;
}

void RectTransform::OnParentRectChangedFrom(glm::vec2 oldReference) {
    // If a centred parent grows from 200 to 300 wide, the anchor point of a child at its right
    // edge goes from 100 to 150 and the child moves by 50.
    Shift(AnchorReference() - oldReference);
    ++_rectVersion;
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, _anchorMax); }
void RectTransform::SetAnchorMax(glm::vec2 anchor) { SetAnchors(_anchorMin, anchor); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == _anchorMin && max == _anchorMax)
        return;
    // Read while the old anchors hold and written back against the new ones: the offset keeps its
    // numbers and the rectangle moves.
    glm::vec2 anchored = AnchoredPosition();
    ChangeRect(*this, [&] {
        _anchorMin = min;
        _anchorMax = max;
        SetAnchoredPosition(anchored);
    });
    ++_rectVersion;
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    if (pivot == _pivot)
        return;
    glm::vec2 anchored = AnchoredPosition();
    // The pivot is the local origin, so moving it from 0 to 0.5 at width 100 takes the left edge
    // from 0 to -50, and the children shift by -50 to stay in place within the rectangle.
    ChangeRect(*this, [&] {
        _pivot = pivot;
        SetAnchoredPosition(anchored);
    });
    ++_rectVersion;
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    if (size == _sizeDelta)
        return;
    // The anchor point does not depend on the size delta, so the position needs no restoring.
    ChangeRect(*this, [&] { _sizeDelta = size; });
    ++_rectVersion;
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }
glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + _sizeDelta * (glm::vec2(1) - _pivot);
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    // Moves the lower-left corner and keeps the other. With size 100, pivot 0.5 and position 0,
    // going from -50 to -30 is a change of 20: size 80, position 10, upper corner still at 50.
    glm::vec2 change = offset - OffsetMin();
    glm::vec2 anchored = AnchoredPosition();
    SetSizeDelta(_sizeDelta - change);
    SetAnchoredPosition(anchored + change * (glm::vec2(1) - _pivot));
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    glm::vec2 change = offset - OffsetMax();
    glm::vec2 anchored = AnchoredPosition();
    SetSizeDelta(_sizeDelta + change);
    SetAnchoredPosition(anchored + change * _pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    glm::vec2 delta = _sizeDelta;
    // Size() solved for the delta: 130 wanted, with anchors spanning 100 of the parent, gives 30.
    delta[i] = size - ParentRect().Size()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    glm::vec2 min = _anchorMin, max = _anchorMax;
    min[axis] = max[axis] = anchor;
    SetAnchors(min, max);
    glm::vec2 delta = _sizeDelta;
    delta[axis] = size;
    SetSizeDelta(delta);
    glm::vec2 anchored = AnchoredPosition();
    // Both anchors now sit on the edge, so the pivot's distance from it is the inset plus its
    // share of the size. Right edge, inset 10, size 50 and pivot 0.5 give -35.
    anchored[axis] = fromEnd ? -inset - size * (1 - _pivot[axis]) : inset + size * _pivot[axis];
    SetAnchoredPosition(anchored);
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    // With anchors in opposite corners, a zero delta makes the size equal the parent's.
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {glm::vec3(r.XMin(), r.YMin(), 0), glm::vec3(r.XMin(), r.YMax(), 0),
            glm::vec3(r.XMax(), r.YMax(), 0), glm::vec3(r.XMax(), r.YMin(), 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    // Corners are transformed one by one, so a rotated rectangle yields its real corners, not an
    // upright box around them.
    for (auto& corner : corners)
        corner = TransformPoint(corner);
    return corners;
}

} // namespace Engine::UI
