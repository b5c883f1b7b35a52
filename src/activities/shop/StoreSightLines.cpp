/*
 * Switches renderers off while their bounds meet a line from the eye to a target, and on again
 * afterwards. The list of weak references in _hidden is the only record of what was switched off,
 * so both methods work from it.
 */
#include "activities/shop/StoreSightLines.h"

#include "engine/core/SegmentBox.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Client::Activities::OrvaneMart {

void StoreSightLines::Clear(glm::vec3 eye, const std::vector<glm::vec3>& targets,
                            const std::vector<Engine::SceneObject*>& pieces) {
    auto inTheWay = [&](const Engine::Renderer& renderer) {
        const auto bounds = renderer.Bounds();
        return std::any_of(targets.begin(), targets.end(),
                           [&](glm::vec3 target) { return Engine::SegmentMeetsBox(bounds, eye, target); });
    };
    // What was hidden and is out of the way now comes back; its bounds stay true while hidden.
    std::erase_if(_hidden, [&](const Engine::Weak<Engine::Renderer>& weak) {
        auto* renderer = weak.Get();
        if (!Engine::Exists(renderer))
            return true;
        if (inTheWay(*renderer))
            return false;
        renderer->SetEnabled(true);
        return true;
    });
    for (auto* piece : pieces) {
        if (!Engine::Exists(piece))
            continue;
        for (auto* renderer : piece->GetComponentsInChildren<Engine::Renderer>()) {
            // Skipping disabled renderers avoids recording one twice, and leaves alone those
            // switched off elsewhere, which ShowAll must not turn on.
            if (!renderer->Enabled() || !inTheWay(*renderer))
                continue;
            renderer->SetEnabled(false);
            _hidden.emplace_back(renderer);
        }
    }
}

void StoreSightLines::ShowAll() {
    for (const auto& weak : _hidden)
        if (auto* renderer = weak.Get(); Engine::Exists(renderer))
            renderer->SetEnabled(true);
    _hidden.clear();
}

} // namespace Client::Activities::OrvaneMart
