#include "world/props/Props.h"

#include "world/props/ArtChest.h"
#include "world/props/DoorPhysical.h"
#include "world/props/DoorwayTrigger.h"
#include "world/props/Trigger.h"

#include "world/npcs/Animals.h"

#include "world/areas/Area.h"
#include "world/areas/Formal_Garden.h"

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
    Areas::Formal_Garden::MakeArtChest() =
        [](Tech::Vexel::Scope& garden) -> Engine::Ref<Tech::Vexel::Physical> {
        return Engine::New<Activities::Drawing::ArtChest>(garden);
    };
    // The stork's jump off her box waits for the garden's chest to open; with no chest standing
    // there is nothing to wait for.
    Stork::ArtChestOpener() = [](Tech::Vexel::Scope& activity) -> Engine::Ref<Tech::Flow::Transient> {
        auto* chest = Activities::Drawing::ArtChest::Instance().Get();
        return chest && !chest->IsDeleted() ? chest->OpenChest(activity) : nullptr;
    };
}

} // namespace Client::Physicals
