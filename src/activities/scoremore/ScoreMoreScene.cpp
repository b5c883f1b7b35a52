/*
 * Gives the activity its scene asset and the one layout object through which it reaches the choice
 * rows.
 */
#include "activities/scoremore/ScoreMoreScene.h"

#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "engine/core/Errors.h"

namespace Client::Activities::DigitalActivities::ScoreMore {

ScoreMoreScene::ScoreMoreScene() = default;
ScoreMoreScene::~ScoreMoreScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ScoreMoreScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::ScoreMore::ScoreMoreScene);
}

ScoreMoreScene::Layout& ScoreMoreScene::SceneLayout() {
    if (!_layout) {
        // The check comes before _layout is assigned, so a call made too early throws and leaves
        // nothing bound; a call after loading binds as usual.
        if (!Scene())
            throw Engine::InvalidOperationError("The score more scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::DigitalActivities::ScoreMore
