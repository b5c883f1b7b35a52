/*
 * Names the scene asset to load and gives typed access to its parts. The layout is built once from
 * the loaded scene and then kept.
 */
#include "activities/picturereveal/PictureRevealScene.h"

#include "assets/Activities.h"
#include "layouts/PictureRevealRhymesAndMushrooms.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Activities2D::PictureReveal {

PictureRevealScene::PictureRevealScene() = default;
// Defined here because the header only forward-declares the layout, and unique_ptr needs the
// complete type to destroy it.
PictureRevealScene::~PictureRevealScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> PictureRevealScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::PictureReveal::Scene::PictureRevealScene);
}

PictureRevealScene::Layout& PictureRevealScene::SceneLayout() {
    if (!_layout) {
        // Asking before the scene has loaded throws, and nothing is cached, so a later call can
        // still succeed.
        if (!Scene())
            throw Engine::InvalidOperationError("The picture reveal scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::Activities2D::PictureReveal
