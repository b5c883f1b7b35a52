/*
 * Names the scene asset and gives the game one layout object over the loaded scene, which this
 * wrapper owns.
 */
#include "activities/sameordifferent/SameOrDifferentScene.h"

#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Activities2D::SameOrDifferent {

SameOrDifferentScene::SameOrDifferentScene() = default;
// Defaulted here rather than in the header because unique_ptr needs the complete layout type to
// destroy it, and the header only forward declares that type.
SameOrDifferentScene::~SameOrDifferentScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> SameOrDifferentScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::SameOrDifferent::Scene::SameOrDifferentScene);
}

SameOrDifferentScene::Layout& SameOrDifferentScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The same-or-different scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::Activities2D::SameOrDifferent
