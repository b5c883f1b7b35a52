/*
 * Converts screen-pixel spacing and padding to canvas units and divides the remaining height among
 * the active children. The rectangle found on waking is held weakly, and a layout pass does
 * nothing without it, so a call before waking has no effect. Each pass works everything out again
 * from the current children and rectangle.
 */
#include "app/widgets/CustomVerticalLayout.h"

#include "app/widgets/UiExtensions.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Assets::Scripts {

namespace {
/// One screen pixel in canvas units: the inverse of the scale factor set on the scaler of the
/// outermost rectangle; 1 when it has none.
float ScreenPixel(const Engine::UI::RectTransform& rect) {
    const Engine::Transform* top = &Client::UiExtensions::OutermostRect(rect);
    auto* scaler = top->Owner().GetComponent<Engine::UI::CanvasScaler>();
    float factor = scaler ? scaler->ScaleFactor : 1.0f;
    // A scale factor of 2 gives 0.5 canvas units for one screen pixel; a zero or negative factor
    // falls back to 1 rather than dividing by it.
    return factor > 0 ? 1.0f / factor : 1.0f;
}
} // namespace

void CustomVerticalLayout::Awake() {
    _rectTransform =
        Engine::Weak<Engine::UI::RectTransform>(dynamic_cast<Engine::UI::RectTransform*>(&GetTransform()));
    Layout();
}

void CustomVerticalLayout::Layout() {
    Engine::UI::RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr)
        return;
    float u = ScreenPixel(*rect);
    std::vector<Engine::UI::RectTransform*> children;
    for (const auto& child : Owner().Children())
        if (child->ActiveInHierarchy())
            if (auto* childRect = dynamic_cast<Engine::UI::RectTransform*>(&child->GetTransform()))
                children.push_back(childRect);
    size_t n = children.size();
    if (n == 0)
        return;
    // Entries beyond the current child count are not reset.
    if (FinalHeights.size() < n)
        FinalHeights.assign(n, 0.0f);
    Engine::Rect area = rect->GetRect();
    TotalHeight = area.height - Spacing * u * float(n - 1) - u * (Padding.Top + Padding.Bottom);
    // With a pixel of 1, a usable height of 101 and three children, the base is 33 and 2 are left
    // over, so the heights become 34, 34 and 33.
    float e = std::floor(TotalHeight / float(n));
    ElementHeight = e;
    float leftover = TotalHeight - e * float(n);
    float width = area.width - u * (Padding.Left + Padding.Right);
    float y = -u * Padding.Top;
    for (size_t k = 0; k < n; ++k) {
        float h = e;
        if (leftover > u) {
            h = e + u;
            leftover -= u;
        } else if (leftover > 0) {
            h = e + leftover;
            leftover = 0;
        }
        FinalHeights[k] = h;
        children[k]->SetAnchoredPosition({u * Padding.Left, y});
        children[k]->SetSizeDelta({width, h});
        // Positions go downwards as negative y.
        y -= h + Spacing * u;
    }
}

void CustomVerticalLayout::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    Spacing = Float(reader, "spacing", Spacing);
    glm::vec4 padding = Vec4(reader, "padding", {Padding.Left, Padding.Right, Padding.Top, Padding.Bottom});
    Padding = {padding.x, padding.y, padding.z, padding.w};
}

} // namespace Assets::Scripts
