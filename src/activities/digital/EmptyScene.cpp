#include "activities/digital/EmptyScene.h"

#include "assets/Activities.h"
#include "layouts/DigitalShared.h"

#include "engine/core/Errors.h"

namespace Client::Activities::DigitalActivities::Common::Scenes {

EmptyScene::EmptyScene() = default;
EmptyScene::~EmptyScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> EmptyScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::Common::Scenes::EmptySceneWithBG);
}

EmptyScene::Layout& EmptyScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The empty scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::DigitalActivities::Common::Scenes
