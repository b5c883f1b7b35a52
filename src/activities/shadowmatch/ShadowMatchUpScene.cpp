/*
 * Names the scene asset of the match-up board and binds its layout once, on demand, for the games
 * that place their pieces in it.
 */
#include "activities/shadowmatch/ShadowMatchUpScene.h"

#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "engine/core/Errors.h"

namespace Client::Activities::DigitalActivities::ShadowMatchUp {

ShadowMatchUpScene::ShadowMatchUpScene() = default;
// Defined here because destroying the owned layout needs its full type, which the header only
// declares forward.
ShadowMatchUpScene::~ShadowMatchUpScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ShadowMatchUpScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::ShadowMatchUp::ShadowMatchUpScene);
}

ShadowMatchUpScene::Layout& ShadowMatchUpScene::SceneLayout() {
    // Asking before the scene has loaded throws; later calls return the same layout.
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The match-up scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::DigitalActivities::ShadowMatchUp
