#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

#include <vector>

namespace Engine::UI {

/// Casts pointer rays against the graphics of its canvas, top-most first.
class GraphicRaycaster : public Cloneable<GraphicRaycaster, Component> {
public:
    /// Skip graphics seen from behind.
    bool IgnoreReversedGraphics = true;

    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const;

    static std::vector<GraphicRaycaster*> All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine::UI
