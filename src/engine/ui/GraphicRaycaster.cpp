/*
 * Finds the graphics of a canvas that lie under the pointer and appends a hit for each, front to
 * back. The draw order of the root canvas is walked backwards, with plain state checks ahead of
 * the geometric tests and the graphic's own test last. Canvases under one root share that order,
 * so a graphic is reported just by the ray caster that owns it and is not hit twice.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace Engine::UI {

namespace {
// Climbs from the object itself to the top of the scene. A canvas without a ray caster is passed
// over, so its graphics fall to the next one above; null means nobody owns the object.
const GraphicRaycaster* OwningRaycaster(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        if (at->GetComponent<Canvas>())
            if (auto* raycaster = at->GetComponent<GraphicRaycaster>())
                return raycaster;
    }
    return nullptr;
}
} // namespace

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas)
        return;
    Canvas& root = canvas->RootCanvas();
    const EventCamera* camera = root.EventCameraOrNull();
    // Overlay canvases work without a camera; the other modes have no ray to cast without one.
    if (root.GetRenderMode() != RenderMode::ScreenSpaceOverlay && !camera)
        return;
    const auto& order = root.DrawOrder();
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
        Graphic* graphic = order[i].Graphic.Get();
        if (!graphic || graphic->IsDestroyed() || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget())
            continue;
        if (graphic->Renderer().Cull())
            continue;
        // Each graphic answers to the nearest canvas above it that has a ray caster.
        if (OwningRaycaster(graphic->Owner()) != this)
            continue;
        RectTransform& rect = graphic->Rect();
        // A graphic shrunk to nothing covers no point, though the inverse of its zero scale
        // would bring every point to its centre.
        const glm::vec3 scale = rect.LossyScale();
        if (scale.x == 0 || scale.y == 0)
            continue;
        if (!RectangleContainsScreenPoint(rect, data.Position, camera, graphic->RaycastPadding))
            continue;
        if (IgnoreReversedGraphics) {
            // A graphic turned half round about y gives a dot product of -1 and is skipped; one
            // seen edge-on gives 0 and is skipped too.
            glm::vec3 forward = rect.Rotation() * glm::vec3(0, 0, 1);
            glm::vec3 view = camera ? camera->View.Forward() : glm::vec3(0, 0, 1);
            if (glm::dot(forward, view) <= 0)
                continue;
        }
        if (!graphic->Raycast(data.Position, camera))
            continue;
        RaycastResult hit;
        hit.Object = Weak<SceneObject>(&graphic->Owner());
        hit.HitGraphic = Weak<Graphic>(graphic);
        hit.HitCanvas = Weak<Canvas>(&root);
        hit.SortingOrder = root.SortingOrder;
        // Index in the draw order, so of 5 graphics the front one has depth 4.
        hit.Depth = i;
        hit.ScreenPosition = data.Position;
        hit.WorldPosition = rect.Position();
        if (camera)
            hit.Distance = glm::length(rect.Position() - camera->View.position);
        results.push_back(hit);
    }
}

} // namespace Engine::UI
