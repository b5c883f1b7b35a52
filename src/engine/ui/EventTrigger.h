/*
 * Lets code listen to an object's events by registering handlers per event type. ExecuteEvents
 * finds this component through the handler interfaces it implements; each override forwards its
 * data to Raise, which looks the type up in a map and calls the handlers there. Types nobody asked
 * for have no entry and are passed over.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

#include <boost/describe/enum.hpp>

#include <map>

namespace Engine::UI {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    Cancel
};
// Boost.Describe knows only the names listed here, so a new enum value has to be added to both
// lists.
BOOST_DESCRIBE_ENUM(EventTriggerType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag,
                    Drop, Scroll, UpdateSelected, Select, Deselect, Move, InitializePotentialDrag, BeginDrag,
                    EndDrag, Submit, Cancel)

/// Passes every event its object receives to handlers registered by event type, so that
/// code can listen without a component of its own.
class EventTrigger : public Cloneable<EventTrigger, Component>,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
public:
    EventTrigger() = default;
    // The base is built fresh and _entries stays empty: a copy starts without the original's
    // listeners.
    EventTrigger(const EventTrigger&) : Cloneable() {}

    /// The handlers of one event type; made on first use.
    Event<BaseEventData&>& On(EventTriggerType type) { return _entries[type]; }
    // True once On has been called for the type, even if no handler was added.
    bool Has(EventTriggerType type) const { return _entries.contains(type); }

    // Listeners get the data as BaseEventData&, but it is the same object: they can cast it to
    // PointerEventData to read the position, and a Use() call is seen by the sender.
    void OnPointerEnter(PointerEventData& d) override { Raise(EventTriggerType::PointerEnter, d); }
    void OnPointerExit(PointerEventData& d) override { Raise(EventTriggerType::PointerExit, d); }
    void OnPointerDown(PointerEventData& d) override { Raise(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Raise(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Raise(EventTriggerType::PointerClick, d); }
    void OnInitializePotentialDrag(PointerEventData& d) override {
        Raise(EventTriggerType::InitializePotentialDrag, d);
    }
    void OnBeginDrag(PointerEventData& d) override { Raise(EventTriggerType::BeginDrag, d); }
    // GetEventHandler stops at the first active component with IDragHandler, so a trigger on a
    // child takes drags that would otherwise reach a handler above it, whether or not anyone
    // listens here.
    void OnDrag(PointerEventData& d) override { Raise(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Raise(EventTriggerType::EndDrag, d); }
    void OnDrop(PointerEventData& d) override { Raise(EventTriggerType::Drop, d); }
    void OnScroll(PointerEventData& d) override { Raise(EventTriggerType::Scroll, d); }
    void OnUpdateSelected(BaseEventData& d) override { Raise(EventTriggerType::UpdateSelected, d); }
    void OnSelect(BaseEventData& d) override { Raise(EventTriggerType::Select, d); }
    void OnDeselect(BaseEventData& d) override { Raise(EventTriggerType::Deselect, d); }
    void OnSubmit(BaseEventData& d) override { Raise(EventTriggerType::Submit, d); }
    void OnCancel(BaseEventData& d) override { Raise(EventTriggerType::Cancel, d); }

private:
    void Raise(EventTriggerType type, BaseEventData& data) {
        // Uses find because [] would add an empty entry for each type that passes and make Has
        // true for it.
        if (auto found = _entries.find(type); found != _entries.end())
            found->second.Raise(data);
    }
    // A map keeps its entries in place when others are added, so a handler may call On for a new
    // type while Raise still holds a reference to its own entry.
    std::map<EventTriggerType, Event<BaseEventData&>> _entries;
};

} // namespace Engine::UI
