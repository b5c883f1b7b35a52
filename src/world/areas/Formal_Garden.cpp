/*
 * Makes the garden's art chest through a replaceable maker, then stands it in place once loading
 * is done. CreatePhysicals fills _artChest and PostLoad instantiates it, so the maker has to be
 * known before the first of these runs.
 */
#include "world/areas/Formal_Garden.h"

#include "AreaTables.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Areas {

using namespace Generated;

Engine::Ref<EditorWorldData::RuntimeObjectCamera> Formal_Garden::DefaultCamera() const {
    return Formal_GardenAreaData::Global::Get().DefaultCamera;
}

Engine::Ref<EditorWorldData::RuntimeObjectGroup> Formal_Garden::ActivityLauncherGroup() const {
    return Formal_GardenAreaData::Global::Get().ActivityLaunchers;
}

// The maker starts empty and is set by assigning through the returned reference; while it is
// empty, CreatePhysicals makes no chest.
Formal_Garden::ArtChestFactory& Formal_Garden::MakeArtChest() {
    static ArtChestFactory factory;
    return factory;
}

void Formal_Garden::CreatePhysicals() {
    Area::CreatePhysicals();
    if (auto& make = MakeArtChest())
        _artChest = make(*this);
}

void Formal_Garden::PostLoad() {
    Area::PostLoad();
    // Without a loaded chest only the placing is skipped; the butterflies are still looked up.
    if (_artChest && _artChest->IsLoaded()) {
        _artChest->Instantiate();
        // The chest stands where the garden's data puts it, at that object's size.
        if (const auto& place = Formal_GardenAreaData::Global::Get().ArtChestLocation) {
            auto& transform = _artChest->GetTransform();
            transform.SetPosition(place->Position());
            transform.SetRotation(place->Rotation());
            transform.SetLocalScale(place->LocalScale());
        }
    }
    ButterfliesContainerGO =
        Engine::Weak<Engine::SceneObject>(Engine::SceneManager::FindObject("Butterflies"));
}

} // namespace Client::Areas
