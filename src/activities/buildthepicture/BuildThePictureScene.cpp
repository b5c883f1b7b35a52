/*
 * Names the garden scene's asset and gives typed access to its contents through a layout built on
 * first request and kept from then on.
 */
#include "activities/buildthepicture/BuildThePictureScene.h"

#include "assets/Activities.h"
#include "layouts/SmallActivities.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Activities2D::BuildThePicture {

BuildThePictureScene::BuildThePictureScene() = default;
// Defined here, where Layout is a complete type, since the header only declares it and the
// unique_ptr must delete it.
BuildThePictureScene::~BuildThePictureScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> BuildThePictureScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::BuildThePicture_::Garden::BuildThePictureGardenScene);
}

BuildThePictureScene::Layout& BuildThePictureScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The build-the-picture scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::Activities2D::BuildThePicture
