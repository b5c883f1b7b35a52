#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

#include <map>

namespace Engine::UI {

/// Turns input into events for the event system on the same object.
class BaseInputModule : public Component {
public:
    virtual void Process() = 0;
    virtual bool IsPointerOverGameObject(int64_t pointerId) const = 0;
};

/// Mouse and touch as pointers, the return key as submit. A press goes to the nearest
/// pointer-down handler at or above the top-most hit; a release over the same object (or its
/// press handler) clicks it. Moving past the drag threshold starts a drag.
class InputModule : public Cloneable<InputModule, BaseInputModule> {
public:
    void Process() override;
    bool IsPointerOverGameObject(int64_t pointerId) const override;

    /// Pointers seen this frame, by id; for tests and tools.
    const PointerEventData* Pointer(int64_t id) const;

private:
    PointerEventData& PointerFor(int64_t id, bool& created);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, SceneObject* newEnter);
    void Raycast(PointerEventData& data);

    std::map<int64_t, PointerEventData> _pointers;
};

} // namespace Engine::UI
