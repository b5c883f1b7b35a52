#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventData.h"

namespace Engine::UI {

/// The events a component can take: it implements the matching interface.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
#define WF_UI_HANDLER(Name, Method, Data)                                                                    \
    class Name : public virtual IEventSystemHandler {                                                        \
    public:                                                                                                  \
        virtual void Method(Data& eventData) = 0;                                                            \
    };
WF_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
WF_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
WF_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
WF_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
WF_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
WF_UI_HANDLER(IPointerMoveHandler, OnPointerMove, PointerEventData)
WF_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
WF_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
WF_UI_HANDLER(IDragHandler, OnDrag, PointerEventData)
WF_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
WF_UI_HANDLER(IDropHandler, OnDrop, PointerEventData)
WF_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData)
WF_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData)
WF_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
WF_UI_HANDLER(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)
WF_UI_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
WF_UI_HANDLER(ICancelHandler, OnCancel, BaseEventData)
#undef WF_UI_HANDLER

/// Sends events to the components of objects.
class ExecuteEvents {
public:
    /// Calls every enabled handler of kind H on the object; true when there was one.
    template <class H, class D>
    static bool Execute(SceneObject& object, D& data, void (H::*method)(D&)) {
        bool handled = false;
        // A snapshot: handlers may add or remove components.
        std::vector<Ref<Component>> components(object.Components().begin(), object.Components().end());
        for (const auto& component : components) {
            if (component->IsDestroyed() || !component->IsActiveAndEnabled())
                continue;
            if (auto* handler = dynamic_cast<H*>(component.Get())) {
                (handler->*method)(data);
                handled = true;
            }
        }
        return handled;
    }

    /// The object itself or the nearest above it that handles H, or null.
    template <class H>
    static SceneObject* GetEventHandler(SceneObject* object) {
        for (SceneObject* at = object; at; at = at->Parent()) {
            if (!at->ActiveInHierarchy())
                continue;
            for (const auto& component : at->Components()) {
                if (!component->IsDestroyed() && component->IsActiveAndEnabled() &&
                    dynamic_cast<H*>(component.Get()))
                    return at;
            }
        }
        return nullptr;
    }

    /// Sends the event to the nearest handler at or above the object; returns who took it.
    template <class H, class D>
    static SceneObject* ExecuteHierarchy(SceneObject* object, D& data, void (H::*method)(D&)) {
        SceneObject* handler = GetEventHandler<H>(object);
        if (handler)
            Execute<H>(*handler, data, method);
        return handler;
    }
};

} // namespace Engine::UI
