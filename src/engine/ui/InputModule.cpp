/*
 * Turns touches, or the mouse when there are no touches, into pointer events on scene objects.
 * Process runs the frame: it fetches the stored data of each pointer, raycasts, then passes that
 * data through press, move and drag handling. What was pressed, dragged, hovered or last clicked
 * stays in the pointer's entry in _pointers, so a release can be matched to a press from an
 * earlier frame. Last, the selected object gets its update event, followed by submit or cancel if
 * it left the keys unused.
 */
#include "engine/ui/InputModule.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

namespace Engine::UI {

namespace {

// Finds the nearest object that is an ancestor of both, counting an object as its own ancestor.
// With either argument null, or with no shared parent, the result is null, which makes the walks
// in HandleEnterExit run to the top of the hierarchy.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = x->Parent()) {
        for (SceneObject* y = b; y; y = y->Parent()) {
            if (x == y)
                return x;
        }
    }
    return nullptr;
}

} // namespace

// The reference stays valid while other pointers are added, since std::map doesn't move its
// elements; Process relies on this when it holds the left button's data while fetching the other
// buttons. Only erasing the same id ends it.
PointerEventData& InputModule::PointerFor(int64_t id, bool& created) {
    auto found = _pointers.find(id);
    created = found == _pointers.end();
    if (created) {
        PointerEventData data;
        data.PointerId = id;
        found = _pointers.emplace(id, std::move(data)).first;
    }
    return found->second;
}

// The result points into the map, so for a finger it must not be kept past the Process call that
// handles its release.
const PointerEventData* InputModule::Pointer(int64_t id) const {
    auto found = _pointers.find(id);
    return found == _pointers.end() ? nullptr : &found->second;
}

// Answers from the hover state left by the last Process, without a new raycast. An object
// destroyed since then doesn't count.
bool InputModule::IsPointerOverGameObject(int64_t pointerId) const {
    auto* data = Pointer(pointerId);
    return data && data->PointerEnter.IsAlive();
}

void InputModule::Raycast(PointerEventData& data) {
    auto* system = EventSystem::Current();
    // Cleared first, so that a miss or an absent event system leaves no hit from the frame before.
    data.PointerCurrentRaycast = RaycastResult();
    if (!system)
        return;
    auto results = system->RaycastAll(data);
    if (!results.empty())
        data.PointerCurrentRaycast = results.front();
}

// Sends exits and enters only to objects whose hover state changes. Going from child B to child C
// of the same parent A, the common root is A: B gets an exit, C gets an enter, and A hears
// nothing. Going from B to A itself, only B's exit is sent, because A was already entered when B
// was.
void InputModule::HandleEnterExit(PointerEventData& data, SceneObject* newEnter) {
    SceneObject* oldEnter = data.PointerEnter.Get();
    if (!newEnter || !oldEnter) {
        // Walks a copy, because handlers receive data and could change Hovered during the loop.
        // This branch also runs when the entered object has died, so its surviving hovered
        // ancestors still get their exits.
        auto hovered = data.Hovered;
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it) {
            if (auto* object = it->Get())
                ExecuteEvents::Execute<IPointerExitHandler>(*object, data,
                                                            &IPointerExitHandler::OnPointerExit);
        }
        data.Hovered.clear();
        if (!newEnter) {
            data.PointerEnter = nullptr;
            return;
        }
    }
    if (oldEnter == newEnter && newEnter)
        return;
    SceneObject* root = CommonRoot(data.PointerEnter.Get(), newEnter);
    for (SceneObject* at = data.PointerEnter.Get(); at && at != root; at = at->Parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(*at, data, &IPointerExitHandler::OnPointerExit);
        std::erase_if(data.Hovered, [&](const Weak<SceneObject>& h) { return h.Get() == at; });
    }
    // Set before the enter handlers run, so they see the new object as the one under the pointer.
    data.PointerEnter = Weak<SceneObject>(newEnter);
    for (SceneObject* at = newEnter; at && at != root; at = at->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(*at, data, &IPointerEnterHandler::OnPointerEnter);
        data.Hovered.push_back(Weak<SceneObject>(at));
    }
}

// Press and release may both be true in one frame; the press is handled first, so a very quick tap
// still gives a complete click.
void InputModule::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    SceneObject* current = data.PointerCurrentRaycast.Object.Get();
    auto* system = EventSystem::Current();
    if (pressed) {
        data.EligibleForClick = true;
        data.Delta = {0, 0};
        data.Dragging = false;
        data.UseDragThreshold = true;
        data.PressPosition = data.Position;
        data.PointerPressRaycast = data.PointerCurrentRaycast;
        // Pressing outside the selected object drops the selection. This comes before the
        // pointer-down event, so a handler that selects its own object there isn't deselected
        // again.
        if (system &&
            ExecuteEvents::GetEventHandler<ISelectHandler>(current) != system->CurrentSelectedGameObject())
            system->SetSelectedGameObject(nullptr, &data);
        SceneObject* pressHandler = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            current, data, &IPointerDownHandler::OnPointerDown);
        // An object that handles clicks but not pointer-down still has to be recorded as pressed,
        // or the release would find nothing to click.
        if (!pressHandler)
            pressHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        double now = Time::UnscaledTime();
        // The interval runs from the previous press, not from the first of the series: presses on
        // one object at 1.0, 1.2 and 1.6 get counts 1, 2 and 1. LastPress is used because
        // PointerPress is cleared at each release.
        if (pressHandler && pressHandler == data.LastPress.Get() && now - data.ClickTime < 0.3)
            ++data.ClickCount;
        else
            data.ClickCount = 1;
        data.ClickTime = now;
        data.PointerPress = Weak<SceneObject>(pressHandler);
        data.LastPress = Weak<SceneObject>(pressHandler);
        data.RawPointerPress = Weak<SceneObject>(current);
        data.PointerDrag = Weak<SceneObject>(ExecuteEvents::GetEventHandler<IDragHandler>(current));
        // The potential drag handler runs after UseDragThreshold was reset, so it can switch the
        // threshold off for this press.
        if (auto* drag = data.PointerDrag.Get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                *drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        if (auto* press = data.PointerPress.Get())
            ExecuteEvents::Execute<IPointerUpHandler>(*press, data, &IPointerUpHandler::OnPointerUp);
        SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        // Fetched again after the pointer-up event, whose handler may have destroyed the pressed
        // object. A click needs the handler found under the release to be the one that took the
        // press.
        SceneObject* press = data.PointerPress.Get();
        if (press && press == clickHandler && data.EligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(*press, data, &IPointerClickHandler::OnPointerClick);
        else if (data.PointerDrag.Get() && data.Dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, data, &IDropHandler::OnDrop);
        data.EligibleForClick = false;
        data.PointerPress = nullptr;
        data.RawPointerPress = nullptr;
        // End-drag follows the drop, so the drop target is told while PointerDrag and Dragging
        // still describe the drag.
        if (auto* drag = data.PointerDrag.Get(); drag && data.Dragging)
            ExecuteEvents::Execute<IEndDragHandler>(*drag, data, &IEndDragHandler::OnEndDrag);
        data.Dragging = false;
        data.PointerDrag = nullptr;
    }
}

// Hover is brought up to date first, so move events reach the objects under the pointer now. The
// list is copied for the same reason as in HandleEnterExit.
void InputModule::ProcessMove(PointerEventData& data) {
    SceneObject* current = data.PointerCurrentRaycast.Object.Get();
    HandleEnterExit(data, current);
    if (data.IsPointerMoving()) {
        auto hovered = data.Hovered;
        for (const auto& weak : hovered) {
            if (auto* object = weak.Get())
                ExecuteEvents::Execute<IPointerMoveHandler>(*object, data,
                                                            &IPointerMoveHandler::OnPointerMove);
        }
    }
}

void InputModule::ProcessDrag(PointerEventData& data) {
    SceneObject* drag = data.PointerDrag.Get();
    if (!drag || !data.IsPointerMoving())
        return;
    auto* system = EventSystem::Current();
    float threshold = system ? static_cast<float>(system->PixelDragThreshold) : 10.0f;
    // With a threshold of 10, a pointer pressed at (0, 0) starts dragging at (6, 8), a distance of
    // exactly 10, but not at (6, 7). Distance is taken from the press position, so slow movement
    // adds up over frames.
    if (!data.Dragging &&
        (!data.UseDragThreshold || glm::length(data.PressPosition - data.Position) >= threshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(*drag, data, &IBeginDragHandler::OnBeginDrag);
        data.Dragging = true;
    }
    if (!data.Dragging)
        return;
    // When the drag belongs to another object than the press, such as a list scrolled by a button
    // inside it, the pressed object gets its pointer-up now and loses the click. Clearing
    // PointerPress keeps the release from sending a second pointer-up.
    if (auto* press = data.PointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(*press, data, &IPointerUpHandler::OnPointerUp);
        data.EligibleForClick = false;
        data.PointerPress = nullptr;
        data.RawPointerPress = nullptr;
    }
    // Also reached in the frame that began the drag, so begin-drag is followed at once by a first
    // drag event.
    ExecuteEvents::Execute<IDragHandler>(*drag, data, &IDragHandler::OnDrag);
}

void InputModule::Process() {
    auto* system = EventSystem::Current();
    if (!system)
        return;
    if (Input::TouchCount() > 0) {
        for (const Touch& touch : Input::Touches()) {
            bool created = false;
            PointerEventData& data = PointerFor(touch.FingerId, created);
            // A pointer seen for the first time has no earlier position, so its delta is zero
            // instead of a jump from the default position.
            data.Delta = created ? glm::vec2(0) : touch.Position - data.Position;
            data.Position = touch.Position;
            data.Button = PointerButton::Left;
            data.Used = false;
            Raycast(data);
            bool pressed = touch.Phase == TouchPhase::Began;
            bool released = touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled;
            // A finger has no hover before it lands, so the enter events are sent here to come
            // ahead of pointer-down.
            if (pressed)
                HandleEnterExit(data, data.PointerCurrentRaycast.Object.Get());
            ProcessPress(data, pressed, released);
            if (!released) {
                ProcessMove(data);
                ProcessDrag(data);
            } else {
                // A lifted finger hovers over nothing, so it leaves its objects before its entry
                // goes. The erase must come last, as data refers to that entry.
                HandleEnterExit(data, nullptr);
                _pointers.erase(touch.FingerId);
            }
        }
    } else if (Input::MousePresent()) {
        glm::vec2 position = Input::MousePosition();
        bool created = false;
        // The mouse uses one pointer per button: id -1 for button 0, then -2 and -3 for buttons 1
        // and 2 in the loop below.
        PointerEventData& left = PointerFor(-1, created);
        left.Delta = created ? glm::vec2(0) : position - left.Position;
        left.Position = position;
        left.ScrollDelta = Input::MouseScrollDelta();
        left.Button = PointerButton::Left;
        left.Used = false;
        Raycast(left);
        ProcessPress(left, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
        ProcessMove(left);
        if (Input::GetMouseButton(0))
            ProcessDrag(left);
        if (left.ScrollDelta.x != 0 || left.ScrollDelta.y != 0)
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(left.PointerCurrentRaycast.Object.Get(), left,
                                                            &IScrollHandler::OnScroll);
        // These buttons reuse the left pointer's raycast, as the position is the same. They skip
        // ProcessMove, which would repeat the hover events, so this module gives them no
        // PointerEnter and IsPointerOverGameObject answers for the mouse through id -1.
        for (int button = 1; button <= 2; ++button) {
            PointerEventData& data = PointerFor(-1 - button, created);
            data.Delta = position - data.Position;
            data.Position = position;
            data.Button = static_cast<PointerButton>(button);
            data.PointerCurrentRaycast = left.PointerCurrentRaycast;
            ProcessPress(data, Input::GetMouseButtonDown(button), Input::GetMouseButtonUp(button));
            if (Input::GetMouseButton(button))
                ProcessDrag(data);
        }
    }
    // Runs after the pointers, so a selection changed by this frame's press already receives this
    // frame's keys.
    if (auto* selected = system->CurrentSelectedGameObject()) {
        BaseEventData data;
        data.SelectedObject = Weak<SceneObject>(selected);
        ExecuteEvents::Execute<IUpdateSelectedHandler>(*selected, data,
                                                       &IUpdateSelectedHandler::OnUpdateSelected);
        // A selected object that used the keys (a text field) takes them instead of submit.
        if (data.Used || system->CurrentSelectedGameObject() != selected)
            return;
        if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
            ExecuteEvents::Execute<ISubmitHandler>(*selected, data, &ISubmitHandler::OnSubmit);
        if (Input::GetKeyDown(KeyCode::Escape))
            ExecuteEvents::Execute<ICancelHandler>(*selected, data, &ICancelHandler::OnCancel);
    }
}

} // namespace Engine::UI
