/*
 * Builds and keeps the usable objects of one area from the records in its data. PopulateBeforeLoad
 * makes an object for each usable record, PopulateAfterLoad instantiates those that loaded, and
 * ExitArea ends the uses still running. All of them work on the same list, so the first has to run
 * before the others have anything to do.
 */
#include "world/interactives/NewInteractiveObjects.h"

#include "world/areas/Area.h"
#include "world/interactives/NewInteractiveActivityLauncherObject.h"

#include "framework/general/Log.h"

#include "engine/scene/SceneObject.h"

namespace Client::InteractiveWorld {

using EditorWorldData::RuntimeObjects::InteractiveActivityLauncherRuntimeObject;

NewInteractiveObjects::NewInteractiveObjects(Areas::Area& area) : _area(&area) {}

void NewInteractiveObjects::Register() {
    Areas::AreaResident::Register("NewInteractiveObjects",
                                  [](Areas::Area& area) -> Engine::Ref<AreaResident> {
                                      // An area without such records gets no resident, so Of
                                      // returns null for it and callers must allow for that.
                                      if (area.Data().NewInteractiveObjects.empty())
                                          return nullptr;
                                      return Engine::New<NewInteractiveObjects>(area);
                                  });
}

NewInteractiveObjects* NewInteractiveObjects::Of(Areas::Area* area) {
    return area ? area->Resident<NewInteractiveObjects>() : nullptr;
}

Tech::Flow::Routine NewInteractiveObjects::PopulateBeforeLoad() {
    auto* area = _area.Get();
    // A list already filled is left as it is, so a repeated call does not double the objects.
    if (!area || !_objects.empty())
        co_return;
    for (const auto& entry : area->Data().NewInteractiveObjects) {
        auto* sceneObject = entry->SceneObjRef.IsSet() ? entry->SceneObjRef.Resolve() : nullptr;
        if (entry->SceneObjRef.IsSet() && !sceneObject)
            Tech::General::Log::Warning("#World#[World] The interactive object " + entry->Name +
                                        " names no object of the scene");
        // The launcher kind is tested first, since as a plain object it would never start its
        // game. It needs a scene object and is skipped without one, whereas a plain record falls
        // back to its own template.
        if (auto launcher = Engine::Cast<InteractiveActivityLauncherRuntimeObject>(entry)) {
            if (!sceneObject)
                continue;
            _objects.push_back(
                Engine::New<NewInteractiveActivityLauncherObject>(launcher, *area, *sceneObject));
        } else if (sceneObject) {
            _objects.push_back(Engine::New<NewInteractiveObject>(entry, *area, *sceneObject));
        } else {
            _objects.push_back(Engine::New<NewInteractiveObject>(entry, *area));
        }
    }
}

Tech::Flow::Routine NewInteractiveObjects::PopulateAfterLoad() {
    // An object whose load failed stays in the list but is not instantiated.
    for (auto& object : _objects)
        if (object && !object->IsDeleted() && object->IsLoaded())
            object->Instantiate();
    co_return;
}

void NewInteractiveObjects::ExitArea() {
    for (auto& object : _objects)
        if (object && !object->IsDeleted() && object->IsInteracting())
            object->EndInteraction();
}

// The first object with the name wins when several share it, and null means that none has it.
NewInteractiveObject* NewInteractiveObjects::Find(const std::string& name) const {
    for (const auto& object : _objects)
        if (object && object->Data().Name == name)
            return object.Get();
    return nullptr;
}

} // namespace Client::InteractiveWorld
