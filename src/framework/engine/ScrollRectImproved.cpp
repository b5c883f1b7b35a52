/*
 * Limits how far the content of a scroll view moves along y. `Awake` records the starting position
 * and the content's layout group, which the clamp later reads to work out its lower and upper
 * bounds on each call.
 */
#include "framework/engine/ScrollRectImproved.h"

#include "framework/engine/VectorTools.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace Orvane::VexelUI {

void ScrollRectImproved::RegisterKind() {
    Engine::ComponentTypes::Register<ScrollRectImproved>("ScrollRectImproved");
}

void ScrollRectImproved::Awake() {
    ScrollRect::Awake();
    if (auto* content = Content()) {
        _initialPosition = content->AnchoredPosition();
        _layoutGroup =
            Engine::Weak<Engine::UI::LayoutGroup>(content->Owner().GetComponent<Engine::UI::LayoutGroup>());
    }
}

void ScrollRectImproved::Read(Engine::TemplateReader& reader) {
    ScrollRect::Read(reader);
    // A template without the key leaves the current value as it is.
    ClampToContentHeight = reader.Json().value("clampToContentHeight", ClampToContentHeight);
}

float ScrollRectImproved::GetContentHeight() const {
    auto* content = Content();
    if (!content)
        return 0;
    if (auto* group = _layoutGroup.Get()) {
        auto* rect = dynamic_cast<const Engine::UI::RectTransform*>(&group->GetTransform());
        float own = rect ? rect->GetRect().height : 0;
        // The limit is the overflow: a preferred height of 900 in a rectangle 600 high gives 300.
        // Content that fits gives zero or less, and the maximum then keeps the limit at the
        // starting y.
        return std::max(_initialPosition.y, group->PreferredHeight() - own);
    }
    return Tech::Vexel::RteExtensionMethods::GetSize(*content,
                                                     Tech::Vexel::CoordinateSystem::IgnoreAnchorsAndPivot)
        .y;
}

glm::vec2 ScrollRectImproved::ClampContentPosition(glm::vec2 position) const {
    if (!ClampToContentHeight)
        return position;
    float height = GetContentHeight();
    position.y = std::max(position.y, _initialPosition.y);
    // The upper limit is applied last, so it wins should the height lie below the starting y.
    if (position.y > height)
        position.y = height;
    return position;
}

} // namespace Orvane::VexelUI
