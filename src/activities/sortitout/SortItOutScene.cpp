/*
 * Names the scene asset behind the activity and binds its layout lazily, so SceneLayout can be
 * called only once the scene has loaded.
 */
#include "activities/sortitout/SortItOutScene.h"

#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "engine/core/Errors.h"

namespace Client::Activities::DigitalActivities::SortItOut {

SortItOutScene::SortItOutScene() = default;
SortItOutScene::~SortItOutScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> SortItOutScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::SortItOut::SortItOutScene);
}

SortItOutScene::Layout& SortItOutScene::SceneLayout() {
    if (!_layout) {
        // Checked only until the layout is bound; later calls return the kept layout without
        // looking at the scene again.
        if (!Scene())
            throw Engine::InvalidOperationError("The sort it out scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::DigitalActivities::SortItOut
