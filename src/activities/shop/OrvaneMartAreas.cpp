/*
 * Turns the generated table of the store scene into the one area the shop is played in. The
 * executor asks the variant collection for its details and converts them to the general area form,
 * so a new place or camera is added in `Create`.
 */
#include "activities/shop/OrvaneMartAreas.h"

#include "activities/common/CustomAreaPlaces.h"

#include "AreaTables.h"

namespace Client::Activities::OrvaneMart {

std::vector<OrvaneMartAreaDetail> OrvaneMartActivityVariantCollection::Create() {
    using Table = Areas::Generated::OrvaneMartSceneAreaData;
    const auto& activity = Table::Activity::Get();
    OrvaneMartAreaDetail detail;
    detail.Area = Areas::AreaNames::OrvaneMartScene;
    detail.Player = activity.PlayerSpawnPoint;
    detail.ActivityCamera = activity.ActivityCamera;
    detail.DialogueCamera = activity.DialogueCamera;
    // The scene may have no music entry; the detail then keeps its default `Bgm`.
    if (const auto& music = Table::Global::Get().SceneAudio_Bgm)
        detail.Bgm = music->FMODEventKey;
    return {detail};
}

CustomAreaCollection OrvaneMartActivityVariationExecutor::GetAreaCollection() const {
    return Common::ToAreaCollection(OrvaneMartActivityVariantCollection::Create());
}

} // namespace Client::Activities::OrvaneMart
