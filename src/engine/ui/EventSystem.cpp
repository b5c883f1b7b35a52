/*
 * Keeps lists of the enabled event systems and graphic raycasters, and uses them to answer what
 * lies under a screen point. Both kinds of component add themselves when enabled and drop out when
 * disabled. The event system enabled last is the current one, and only its tick runs an input
 * module. Hit queries gather from the active raycasters and sort by nearness to the viewer before
 * anything reads the result. Selection changes run under a flag that turns away nested changes.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/StaticReset.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputModule.h"

#include <algorithm>

namespace Engine::UI {

namespace {
struct Registry {
    std::vector<Weak<EventSystem>> systems;
    std::vector<Weak<GraphicRaycaster>> raycasters;
};
Registry& TheRegistry() {
    static Registry registry;
    // Runs once, on the first call, so the reset hook is registered a single time; the hook
    // empties both lists.
    static bool registered = [] {
        StaticReset::Register("Engine::UI::EventSystem", [] { registry = Registry(); });
        return true;
    }();
    (void)registered;
    return registry;
}
} // namespace

// Null has two causes: the hit has no live canvas, or that canvas has no event camera.
const EventCamera* PointerEventData::EnterEventCamera() const {
    auto* canvas = PointerCurrentRaycast.HitCanvas.Get();
    return canvas ? canvas->EventCameraOrNull() : nullptr;
}

const EventCamera* PointerEventData::PressEventCamera() const {
    auto* canvas = PointerPressRaycast.HitCanvas.Get();
    return canvas ? canvas->EventCameraOrNull() : nullptr;
}

// Walks from the newest entry back, so when the last enabled system goes, the one enabled before
// it takes over. Null when none is active.
EventSystem* EventSystem::Current() {
    auto& systems = TheRegistry().systems;
    for (auto it = systems.rbegin(); it != systems.rend(); ++it) {
        if (auto* system = it->Get(); system && system->IsActiveAndEnabled())
            return system;
    }
    return nullptr;
}

void EventSystem::OnEnable() { TheRegistry().systems.push_back(Weak<EventSystem>(this)); }

void EventSystem::OnDisable() {
    std::erase_if(TheRegistry().systems,
                  [&](const Weak<EventSystem>& s) { return !s.IsAlive() || s.Get() == this; });
}

void EventSystem::SetSelectedGameObject(SceneObject* object, BaseEventData* data) {
    // A handler that selects something from within OnDeselect or OnSelect ends up here, and its
    // request is dropped, not queued.
    if (_selecting)
        return;
    if (object == _selected.Get())
        return;
    BaseEventData fallback;
    BaseEventData& event = data ? *data : fallback;
    _selecting = true;
    if (auto* old = _selected.Get())
        ExecuteEvents::Execute<IDeselectHandler>(*old, event, &IDeselectHandler::OnDeselect);
    // Set between the two events: OnDeselect still sees the old object as the current selection,
    // OnSelect already sees the new one.
    _selected = Weak<SceneObject>(object);
    if (object)
        ExecuteEvents::Execute<ISelectHandler>(*object, event, &ISelectHandler::OnSelect);
    _selecting = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& data) const {
    std::vector<RaycastResult> results;
    for (auto* raycaster : GraphicRaycaster::All())
        raycaster->Raycast(data, results);
    // Sorting order decides first, then depth, then distance: order 2 at depth 0 comes before
    // order 1 at depth 9. Hits equal in all three come in no fixed order.
    std::sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.SortingOrder != b.SortingOrder)
            return a.SortingOrder > b.SortingOrder;
        if (a.Depth != b.Depth)
            return a.Depth > b.Depth;
        return a.Distance < b.Distance;
    });
    return results;
}

bool EventSystem::IsPointerOverGameObject(int64_t pointerId) const {
    for (auto* module : Owner().GetComponents<BaseInputModule>()) {
        if (module->IsActiveAndEnabled() && module->IsPointerOverGameObject(pointerId))
            return true;
    }
    return false;
}

bool EventSystem::IsScreenPointOverGameObject(glm::vec2 position) const {
    PointerEventData data;
    data.Position = position;
    return !RaycastAll(data).empty();
}

namespace {

// Looks at the object and its parents, since GetEventHandler climbs. Hover handlers such as
// IPointerEnterHandler are left out, so on their own they do not make an object take presses.
bool HandlesPresses(SceneObject* object) {
    return ExecuteEvents::GetEventHandler<IPointerDownHandler>(object) ||
           ExecuteEvents::GetEventHandler<IPointerUpHandler>(object) ||
           ExecuteEvents::GetEventHandler<IPointerClickHandler>(object) ||
           ExecuteEvents::GetEventHandler<IInitializePotentialDragHandler>(object) ||
           ExecuteEvents::GetEventHandler<IBeginDragHandler>(object) ||
           ExecuteEvents::GetEventHandler<IDragHandler>(object) ||
           ExecuteEvents::GetEventHandler<IScrollHandler>(object);
}

// Four corners are enough because a rectangle is convex: with all of them inside, the points
// between are inside too. On a 1920 by 1080 screen the last corner tried is (1919.5, 1079.5).
bool CoversTheScreen(const Graphic& graphic, const Canvas* canvas) {
    const auto w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    if (w <= 0 || h <= 0)
        return false;
    // The hit's canvas is the root one, whose camera the ray caster used.
    const EventCamera* camera = canvas ? canvas->EventCameraOrNull() : nullptr;
    // Half a pixel in from each corner, where a rectangle laid edge to edge on the screen lies.
    for (glm::vec2 corner : {glm::vec2(0.5f, 0.5f), glm::vec2(w - 0.5f, 0.5f), glm::vec2(0.5f, h - 0.5f),
                             glm::vec2(w - 0.5f, h - 0.5f)})
        if (!RectangleContainsScreenPoint(graphic.Rect(), corner, camera, graphic.RaycastPadding))
            return false;
    return true;
}

} // namespace

bool EventSystem::TakesPressAt(glm::vec2 position) const {
    PointerEventData data;
    data.Position = position;
    // Goes on past hits that take no press, so a plain picture on top does not hide a button
    // beneath it.
    for (const auto& hit : RaycastAll(data)) {
        auto* object = hit.Object.Get();
        auto* graphic = hit.HitGraphic.Get();
        if (!object || !graphic)
            continue;
        if (HandlesPresses(object) || CoversTheScreen(*graphic, hit.HitCanvas.Get()))
            return true;
    }
    return false;
}

void EventSystem::Tick() {
    if (Current() != this)
        return;
    for (auto* module : Owner().GetComponents<BaseInputModule>()) {
        if (module->IsActiveAndEnabled()) {
            // Only the first active module runs in a tick; later ones on the same object wait
            // until it is disabled.
            module->Process();
            break;
        }
    }
}

void GraphicRaycaster::OnEnable() { TheRegistry().raycasters.push_back(Weak<GraphicRaycaster>(this)); }

void GraphicRaycaster::OnDisable() {
    std::erase_if(TheRegistry().raycasters,
                  [&](const Weak<GraphicRaycaster>& r) { return !r.IsAlive() || r.Get() == this; });
}

// Returns raw pointers meant for use at once; they do not keep the raycasters alive.
std::vector<GraphicRaycaster*> GraphicRaycaster::All() {
    std::vector<GraphicRaycaster*> all;
    for (const auto& weak : TheRegistry().raycasters) {
        if (auto* raycaster = weak.Get(); raycaster && raycaster->IsActiveAndEnabled())
            all.push_back(raycaster);
    }
    return all;
}

} // namespace Engine::UI
