/*
 * Names the balloon pop scene and hands out its layout, which is built from the loaded scene on
 * the first request and kept for later ones.
 */
#include "activities/balloonpop/BalloonPopScene.h"

#include "assets/Activities.h"
#include "layouts/SmallActivities.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Activities2D::BalloonPop {

BalloonPopScene::BalloonPopScene() = default;
BalloonPopScene::~BalloonPopScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> BalloonPopScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::BalloonPop::Scene::BalloonPopScene);
}

// Asking before the scene has loaded throws, and nothing is stored, so a later call can still
// succeed.
BalloonPopScene::Layout& BalloonPopScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The balloon pop scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::Activities2D::BalloonPop
