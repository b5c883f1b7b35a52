/*
 * Holds what layout groups share: gathering the children that take part, turning padding and
 * alignment into a start offset, and storing the totals offered to the layout above. Property
 * changes request a rebuild directly, while size and child changes show up as a different
 * LayoutInputSignature, which the group supplies as a LayoutWatcher between OnEnable and
 * OnDisable.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <cstring>

namespace Engine::UI {

namespace {
// Depends on the order of the calls, so swapping two children changes the signature.
uint64_t Mix(uint64_t hash, uint64_t value) {
    return hash ^ (value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2));
}
uint64_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

bool IgnoresLayout(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed() || !component->IsActiveAndEnabled())
            continue;
        if (auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(component.Get());
            ignorer && ignorer->IgnoreLayout())
            return true;
    }
    return false;
}
} // namespace

// The watcher part starts fresh instead of being copied, and the child list and totals stay empty,
// since the source's pointers lead to its own children.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), ILayoutElement(other), ILayoutGroup(other), LayoutWatcher(), _padding(other._padding),
      _childAlignment(other._childAlignment) {}

// Throws std::bad_cast if the transform isn't a RectTransform; WatchedRect is the variant that
// returns null for that and for a missing owner.
RectTransform& LayoutGroup::Rect() const { return dynamic_cast<RectTransform&>(GetTransform()); }
RectTransform* LayoutGroup::WatchedRect() const {
    return OwnerOrNull() ? dynamic_cast<RectTransform*>(&GetTransform()) : nullptr;
}

void LayoutGroup::SetPadding(RectOffset padding) {
    if (padding == _padding)
        return;
    _padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment == _childAlignment)
        return;
    _childAlignment = alignment;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    if (auto* rect = WatchedRect())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::OnEnable() { Watch(); }
void LayoutGroup::OnDisable() { Unwatch(); }

uint64_t LayoutGroup::LayoutInputSignature() const {
    auto* rect = WatchedRect();
    if (!rect)
        return 0;
    glm::vec2 size = rect->Size();
    uint64_t hash = Mix(Mix(1, Bits(size.x)), Bits(size.y));
    // Doubling the address frees the lowest bit for the active flag, so hiding a child alters the
    // hash as adding or reordering children does.
    for (const auto& child : Owner().Children())
        hash = Mix(hash, reinterpret_cast<uintptr_t>(child.Get()) * 2 + child->ActiveSelf());
    return hash;
}

// Rebuilds the list behind RectChildren. It holds raw pointers and is only as current as the last
// call, so a derived group needs this to run before it measures or places children.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    for (const auto& child : Owner().Children()) {
        if (!child->ActiveInHierarchy() || IgnoresLayout(*child))
            continue;
        if (auto* rect = dynamic_cast<RectTransform*>(&child->GetTransform()))
            _rectChildren.push_back(rect);
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int index = static_cast<int>(_childAlignment);
    return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

// For a width of 200, side paddings of 10 and a centred block of 100, the surplus is 200 - 120 =
// 80 and the start is 10 + 40 = 50. If the content is too large the surplus is negative, and a
// centred block starts before the padding edge.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    float available = Rect().Size()[axis];
    float surplus = available - required;
    float alignment = GetAlignmentOnAxis(axis);
    return (axis == 0 ? _padding.Left : _padding.Top) + surplus * alignment;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::Left : Edge::Top, position, size);
}

// Moves the child while passing its current size delta on as the size.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? Edge::Left : Edge::Top, position,
                                        child.SizeDelta()[axis]);
}

void LayoutGroup::SetSelfSize(int axis, float size) {
    Rect().SetSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
}

} // namespace Engine::UI
