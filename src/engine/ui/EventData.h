#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Engine::UI {

class Graphic;
class Canvas;
struct EventCamera;

/// What a pointer ray hit: the top-most first when results are sorted.
struct RaycastResult {
    Weak<SceneObject> Object;
    Weak<Graphic> HitGraphic;
    Weak<Canvas> HitCanvas;
    /// Canvas sorting order, then drawing position within it; higher is nearer the viewer.
    int SortingOrder = 0;
    int Depth = 0;
    float Distance = 0;
    glm::vec2 ScreenPosition{0};
    glm::vec3 WorldPosition{0};
    bool IsValid() const { return Object.IsAlive(); }
};

/// Data every event carries; a handler can mark it used.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool Used = false;
    void Use() { Used = true; }
    /// The object selected when the event was raised.
    Weak<SceneObject> SelectedObject;
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

/// One pointer (the mouse or a finger) and what it is doing.
class PointerEventData : public BaseEventData {
public:
    /// -1 for the left mouse button, -2 right, -3 middle; a finger's id otherwise.
    int64_t PointerId = -1;
    PointerButton Button = PointerButton::Left;
    /// Screen pixels, origin lower left.
    glm::vec2 Position{0};
    glm::vec2 Delta{0};
    glm::vec2 PressPosition{0};
    glm::vec2 ScrollDelta{0};
    /// The object the pointer is over, and the ones it entered from the top down.
    Weak<SceneObject> PointerEnter;
    std::vector<Weak<SceneObject>> Hovered;
    /// The object that took the press (handles clicks), the raw object under the press, and
    /// the object that takes drags.
    Weak<SceneObject> PointerPress;
    Weak<SceneObject> RawPointerPress;
    Weak<SceneObject> LastPress;
    Weak<SceneObject> PointerDrag;
    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;
    bool EligibleForClick = false;
    bool Dragging = false;
    bool UseDragThreshold = true;
    int ClickCount = 0;
    double ClickTime = 0;
    bool IsPointerMoving() const { return Delta.x != 0 || Delta.y != 0; }
    /// The camera the current ray went through, or null for overlay canvases.
    const EventCamera* EnterEventCamera() const;
    const EventCamera* PressEventCamera() const;
};

} // namespace Engine::UI
