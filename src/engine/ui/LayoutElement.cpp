/*
 * Stores layout sizes set by hand and works out the size an object offers from all its layout
 * elements. Setters change a field and mark the rectangle for rebuild; the LayoutUtility functions
 * later read the values back through the ILayoutElement interface, one axis at a time.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void LayoutElement::SetDirty() {
    // Without an owner there is no transform to ask for, so a setter called then just stores its
    // value.
    if (OwnerOrNull())
        if (auto* rect = dynamic_cast<RectTransform*>(&GetTransform()))
            LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutElement::Set(float& field, float value) {
    if (field == value)
        return;
    field = value;
    SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool value) {
    if (value == _ignoreLayout)
        return;
    _ignoreLayout = value;
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
    _priority = priority;
    SetDirty();
}

namespace {
// Picks one value among the object's enabled layout elements. Negative values are skipped before
// priorities are compared, so an element without an opinion doesn't block a lower one: with
// priority 1 offering -1 and two of priority 0 offering 80 and 120, the result is 120, as ties go
// to the larger.
template <class Read>
float Property(const RectTransform& rect, Read read, float fallback) {
    float result = fallback;
    int best = -2147483647;
    for (const auto& component : rect.Owner().Components()) {
        if (component->IsDestroyed() || !component->IsActiveAndEnabled())
            continue;
        auto* element = dynamic_cast<const ILayoutElement*>(component.Get());
        if (!element)
            continue;
        float value = read(*element);
        if (value < 0)
            continue;
        int priority = element->LayoutPriority();
        if (priority > best) {
            best = priority;
            result = value;
        } else if (priority == best && value > result) {
            result = value;
        }
    }
    return result;
}
} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : Property(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // The preferred size is never below the minimum.
    float min = GetMinSize(rect, axis);
    float preferred = axis == 0
                          ? Property(
                                rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                          : Property(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    // Minimum and preferred may come from different elements, so a minimum of 100 with a preferred
    // 60 gives 100.
    return std::max(min, preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : Property(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

} // namespace Engine::UI
