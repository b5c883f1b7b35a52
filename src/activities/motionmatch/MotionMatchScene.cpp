/*
 * Names the motion match scene's asset and binds its layout lazily, keeping that one layout for
 * the scene object's lifetime.
 */
#include "activities/motionmatch/MotionMatchScene.h"

#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "engine/core/Errors.h"

namespace Client::Activities::DigitalActivities::MotionMatch {

MotionMatchScene::MotionMatchScene() = default;
MotionMatchScene::~MotionMatchScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> MotionMatchScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::MotionMatch::MotionMatchScene);
}

MotionMatchScene::Layout& MotionMatchScene::SceneLayout() {
    if (!_layout) {
        // A call before the scene has loaded throws and stores nothing, so a later call can still
        // bind the layout.
        if (!Scene())
            throw Engine::InvalidOperationError("The motion match scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::DigitalActivities::MotionMatch
