/*
 * Sets its own size from the box around its RectTransform children, grown from its own local
 * position, so without such children the size becomes zero.
 */
#include "app/widgets/SizeFitter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

namespace Client::UiExtensions {

void SizeFitter::Fit() {
    auto* own = dynamic_cast<Engine::UI::RectTransform*>(&GetTransform());
    if (own == nullptr)
        return;
    glm::vec2 low(own->LocalPosition()), high = low;
    for (const auto& child : Owner().Children()) {
        auto* rect = dynamic_cast<Engine::UI::RectTransform*>(&child->GetTransform());
        if (rect == nullptr)
            continue;
        // The local position counts as the child's middle: at x 30 with width 20 it spans 20 to
        // 40.
        glm::vec2 at(rect->LocalPosition()), half = rect->SizeDelta() * 0.5f;
        low = glm::min(low, at - half);
        high = glm::max(high, at + half);
    }
    own->SetSizeDelta(high - low);
}

} // namespace Client::UiExtensions
