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
    ClampToContentHeight = reader.Json().value("clampToContentHeight", ClampToContentHeight);
}

float ScrollRectImproved::GetContentHeight() const {
    auto* content = Content();
    if (!content)
        return 0;
    if (auto* group = _layoutGroup.Get()) {
        auto* rect = dynamic_cast<const Engine::UI::RectTransform*>(&group->GetTransform());
        float own = rect ? rect->GetRect().height : 0;
        return std::max(_initialPosition.y, group->PreferredHeight() - own);
    }
    return Tech::Vexel::RteExtensionMethods::GetSize(*content,
                                                     Tech::Vexel::CoordinateSystem::IgnoreAnchorsAndPivot)
        .y;
}

void ScrollRectImproved::SetContentAnchoredPosition(glm::vec2 position) {
    auto* content = Content();
    if (!content)
        return;
    glm::vec2 current = content->AnchoredPosition();
    if (!Horizontal)
        position.x = current.x;
    if (!Vertical)
        position.y = current.y;
    if (ClampToContentHeight) {
        float height = GetContentHeight();
        position.y = std::max(position.y, _initialPosition.y);
        if (position.y > height)
            position.y = height;
    }
    glm::vec2 change = position - current;
    if (change.x * change.x + change.y * change.y < 1e-10f)
        return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

} // namespace Orvane::VexelUI
