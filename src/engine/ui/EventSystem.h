#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

#include <vector>

namespace Engine::UI {

class BaseInputModule;

/// Finds what pointers are over, keeps the selected object, and lets its input module turn
/// the engine's input into events. One is current at a time: the last enabled.
class EventSystem : public Cloneable<EventSystem, Component> {
public:
    static EventSystem* Current();

    SceneObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    /// Deselects the old object and selects the new one, raising their events; ignored while
    /// a selection change is already running.
    void SetSelectedGameObject(SceneObject* object, BaseEventData* data = nullptr);
    bool AlreadySelecting() const noexcept { return _selecting; }
    /// Pixels a pointer must move before a press becomes a drag.
    int PixelDragThreshold = 10;
    bool SendNavigationEvents = true;

    /// Every ray caster's hits, nearest first.
    std::vector<RaycastResult> RaycastAll(const PointerEventData& data) const;
    /// Whether a pointer (default: the mouse) is over a user-interface object.
    bool IsPointerOverGameObject(int64_t pointerId = -1) const;
    /// Whether a user-interface object that takes pointer events lies under a screen point
    /// (pixels, origin lower left), cast now rather than taken from the last processed frame.
    bool IsScreenPointOverGameObject(glm::vec2 position) const;
    /// Whether a user-interface object under a screen point takes presses: a graphic with a
    /// handler of presses, releases, clicks, drags or scrolls on its object or one above it (a
    /// button, a toggle, a scroll view, a dragged piece), or one that covers the whole screen
    /// and so shuts off everything below it on purpose (a popup's dim, a veil). A picture or
    /// text that only shows takes none: a press on it goes on to whatever lies below.
    bool TakesPressAt(glm::vec2 position) const;

    /// Runs the input module: the frame loop calls it once a frame.
    void Tick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Tick(); }

private:
    Weak<SceneObject> _selected;
    bool _selecting = false;
};

} // namespace Engine::UI
