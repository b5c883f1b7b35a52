/*
 * Turns a lesson's scene into its pair of picture templates and delivers them through a future.
 * The future is set only when both pictures are there; a missing scene or picture ends the routine
 * with an InvalidOperationError instead.
 */
#include "activities/findfive/Find5AssetLoader.h"

#include "learning/assets/CurriculumAssetLoaders.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Activities2D::Find5 {

using Tech::Flow::Routine;

Routine Find5AssetLoader::LoadInternal(Engine::Ref<Find5ActivityData> activityData,
                                       Engine::Ref<LoadedFuture> future) {
    if (!activityData)
        throw Engine::InvalidOperationError("A find-five game is played from a lesson's scene");
    co_yield LoadInternal(activityData->Find5Data, future);
}

Routine Find5AssetLoader::LoadInternal(Engine::Ref<Find5ActivityData::Source> scene,
                                       Engine::Ref<LoadedFuture> future) {
    auto loader = Engine::New<GameWorld::Learning::Assets::Find5Loader>(&LoadScope());
    auto load = loader->LoadAssets(scene);
    co_yield load;
    // A load that ended without a value becomes null here, so it fails the same test as a scene
    // that lacks one picture.
    const auto assets = load->Available() ? load->Value() : nullptr;
    if (!assets || !assets->ColoringMould || !assets->SpotTheDifferenceMould)
        throw Engine::InvalidOperationError("The find-five scene " + scene->ToString() +
                                            " does not name both its pictures");
    future->SetValue(assets);
}

} // namespace Client::Activities::Activities2D::Find5
