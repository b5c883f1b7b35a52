#include "world/props/Props.h"

#include "world/props/DoorPhysical.h"
#include "world/props/DoorwayTrigger.h"
#include "world/props/Trigger.h"

#include "world/areas/Area.h"

namespace Client::Physicals {

namespace {
/// The area has finished its own loading: the trigger and its door load by themselves, then the
/// trigger stands (and places its door).
Tech::Flow::Routine LoadAndPlace(Engine::Ref<Trigger> trigger) {
    co_yield trigger->Load();
    if (auto* doorway = dynamic_cast<DoorwayTrigger*>(trigger.Get()); doorway && doorway->Door())
        co_yield doorway->Door()->Load();
    if (trigger->IsLoaded() && !trigger->IsDeleted())
        trigger->Instantiate();
}
} // namespace

void RegisterProps() {
    Areas::Area::SpawnTrigger() = [](Areas::Area& area, const std::string& name,
                                     EditorWorldData::RuntimeObjectTrigger& data) {
        auto trigger = Trigger::Spawn(area, name, data);
        trigger->NewCoroutine([trigger]() { return LoadAndPlace(trigger); });
    };
}

} // namespace Client::Physicals
