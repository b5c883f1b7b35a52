/*
 * Names the race's scene asset and binds the layout to the loaded scene on demand; asking earlier
 * throws, and later calls return the same object.
 */
#include "activities/racetofind/RaceToFindScene.h"

#include "assets/Activities.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Activities2D::RaceToFind {

// Defaulted here because the header only forward-declares the layout, which unique_ptr needs
// complete to destroy.
RaceToFindScene::RaceToFindScene() = default;
RaceToFindScene::~RaceToFindScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> RaceToFindScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::RaceToFind::RaceToFindScene);
}

RaceToFindScene::Layout& RaceToFindScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The race's scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::Activities2D::RaceToFind
