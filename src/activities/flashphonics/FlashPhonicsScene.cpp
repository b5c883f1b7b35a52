/*
 * Names the scene to load and wraps it in its typed layout on first request, keeping that layout
 * for later calls.
 */
#include "activities/flashphonics/FlashPhonicsScene.h"

#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Activities2D::FlashPhonics {

FlashPhonicsScene::FlashPhonicsScene() = default;
// Defined here because the header only declares the layout class, and the unique_ptr needs the
// whole type to destroy it.
FlashPhonicsScene::~FlashPhonicsScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> FlashPhonicsScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::PhonicsGrid::PhonicsGridScene);
}

FlashPhonicsScene::Layout& FlashPhonicsScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The flash phonics scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::Activities2D::FlashPhonics
