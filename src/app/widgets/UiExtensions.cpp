/*
 * Answers layout questions about a rectangle from its anchors and its chain of parents.
 */
#include "app/widgets/UiExtensions.h"

#include "engine/ui/RectTransform.h"

namespace Client::UiExtensions {

glm::vec2 GetRealSize(const Engine::UI::RectTransform& rectTransform) {
    glm::vec2 size = rectTransform.GetRect().Size();
    glm::vec2 delta = rectTransform.SizeDelta();
    glm::vec2 min = rectTransform.AnchorMin(), max = rectTransform.AnchorMax();
    // Each axis is decided alone: anchors x 0.5 to 0.5 take delta.x, while y 0 to 1 takes size.y.
    return {min.x == max.x ? delta.x : size.x, min.y == max.y ? delta.y : size.y};
}

const Engine::Transform& OutermostRect(const Engine::UI::RectTransform& rect) {
    const Engine::Transform* top = &rect;
    while (top->Parent() && dynamic_cast<const Engine::UI::RectTransform*>(top->Parent()))
        top = top->Parent();
    return *top;
}

} // namespace Client::UiExtensions
