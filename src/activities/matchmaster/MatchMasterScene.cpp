/*
 * Names the board's scene and gives access to its layout, which is built on the first call of
 * SceneLayout and kept for later ones; a call before the scene has loaded throws.
 */
#include "activities/matchmaster/MatchMasterScene.h"

#include "assets/Activities.h"
#include "layouts/DigitalMatchMasterToFindFive.h"

#include "engine/core/Errors.h"

namespace Client::Activities::DigitalActivities::MatchMaster {

MatchMasterScene::MatchMasterScene() = default;
// Defined here, where Layout is complete; the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
MatchMasterScene::~MatchMasterScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> MatchMasterScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::MatchMaster::Scene::MatchMasterScene);
}

MatchMasterScene::Layout& MatchMasterScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The match master scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::DigitalActivities::MatchMaster
