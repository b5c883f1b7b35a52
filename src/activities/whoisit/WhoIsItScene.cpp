/*
 * Names the scene asset and binds its layout lazily: SceneLayout throws InvalidOperationError
 * while there is no scene, then builds the layout once and returns that same object.
 */
#include "activities/whoisit/WhoIsItScene.h"

#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Activities2D::WhoIsIt {

WhoIsItScene::WhoIsItScene() = default;
// Defined where the layout header is included, since unique_ptr needs the complete type to destroy
// it.
WhoIsItScene::~WhoIsItScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> WhoIsItScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::WhoIsIt::WhoIsItScene);
}

WhoIsItScene::Layout& WhoIsItScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The who-is-it scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::Activities2D::WhoIsIt
