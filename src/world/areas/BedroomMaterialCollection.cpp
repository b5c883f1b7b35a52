/*
 * Turns the chosen numbers into loaded materials. GetBedroomMaterialByData hands back a future at
 * once and starts a coroutine on the scope, which loads the surfaces one after another and then
 * gives the future the finished map.
 */
#include "world/areas/BedroomMaterialCollection.h"

#include "framework/assets/Asset.h"
#include "framework/general/Log.h"
#include "framework/scene/Scope.h"

#include "engine/core/Errors.h"
#include "engine/render/Material.h"

namespace Client::Areas {

namespace {

const char* NameOf(BedroomMaterialCollectionType type) {
    switch (type) {
    case BedroomMaterialCollectionType::Bed_Blankets: return "Blankets";
    case BedroomMaterialCollectionType::Walls: return "Walls";
    case BedroomMaterialCollectionType::Floor: return "Floor";
    }
    throw Engine::InvalidArgumentError("A bedroom surface without a case");
}

} // namespace

// The index goes into the name unchanged and is not checked here: Walls with 2 ends in
// "Walls2.mat".
std::string BedroomMaterialCollection::MaterialAddress(BedroomMaterialCollectionType type, int32_t index) {
    return "Assets/InternalAssets/World/Bedroom/Materials/" + std::string(NameOf(type)) +
           std::to_string(index) + ".mat";
}

Engine::Ref<Tech::Flow::Future<BedroomMaterialCollection::Materials>>
BedroomMaterialCollection::GetBedroomMaterialByData(Tech::Vexel::Scope& scope,
                                                    BedroomCustomisationData data) {
    auto future = scope.NewFuture<Materials>();
    // The coroutine gets a counted reference to the scope and copies of the rest, so nothing it
    // uses depends on the caller's stack once it is suspended.
    Engine::Ref<Tech::Vexel::Scope> owner(&scope);
    scope.NewCoroutine([owner, data, future] { return Load(owner, data, future); });
    return future;
}

Tech::Flow::Routine BedroomMaterialCollection::Load(Engine::Ref<Tech::Vexel::Scope> scope,
                                                    BedroomCustomisationData data,
                                                    Engine::Ref<Tech::Flow::Future<Materials>> future) {
    Materials materials;
    for (auto type : {BedroomMaterialCollectionType::Bed_Blankets, BedroomMaterialCollectionType::Walls,
                      BedroomMaterialCollectionType::Floor}) {
        int32_t choice = data.Choice(type);
        // Looks run from 0 to 5. NoChoice (-1) is normal and skipped silently, while 6 or more is
        // logged before it is skipped.
        if (choice < 0 || choice >= ChoiceCount) {
            if (choice >= ChoiceCount)
                Tech::General::Log::Warning("#Bedroom#[Bedroom] There is no look " + std::to_string(choice) +
                                            " for the " + NameOf(type));
            continue;
        }
        auto load = Tech::Vexel::Assets::Asset::LoadAsync<Engine::Material>(
            Tech::Vexel::Assets::AssetKey(MaterialAddress(type, choice)), scope.Get());
        co_yield load;
        if (load->Available() && load->Value())
            materials[type] = load->Value();
    }
    // The future may have been deleted while the loads were waited for. Otherwise it is set even
    // with an empty map, so that whoever waits for it can go on.
    if (!future->IsDeleted())
        future->SetValue(std::move(materials));
}

} // namespace Client::Areas
