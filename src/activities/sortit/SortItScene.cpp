/*
 * Names the sorting garden's scene asset and binds its layout lazily, throwing if that is asked
 * for before the scene exists.
 */
#include "activities/sortit/SortItScene.h"

#include "assets/Activities.h"
#include "layouts/SortItSongsAndShadows.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Activities2D::SortIt {

SortItScene::SortItScene() = default;
// Defined here because the header only forward-declares the layout, and unique_ptr needs the
// complete type to delete it.
SortItScene::~SortItScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> SortItScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::SortIt::Scene::SortItScene);
}

SortItScene::Layout& SortItScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The sort it scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::Activities2D::SortIt
