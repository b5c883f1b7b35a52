/*
 * Names the memory match scene and binds its layout once, on the first request after loading.
 */
#include "activities/memorymatch/MemoryMatchScene.h"

#include "assets/Activities.h"
#include "layouts/MindfulnessMemoryVideoAndJigsaw.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Activities2D::MemoryMatch {

// Constructor and destructor are defined here because the unique_ptr needs the complete layout
// type, which the header only declares.
MemoryMatchScene::MemoryMatchScene() = default;
MemoryMatchScene::~MemoryMatchScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> MemoryMatchScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::MemoryMatch::MemoryMatchScene);
}

MemoryMatchScene::Layout& MemoryMatchScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The memory match scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::Activities2D::MemoryMatch
