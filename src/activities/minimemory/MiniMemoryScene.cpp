/*
 * Names the scene asset and builds its layout lazily, so later calls get the same object by
 * reference.
 */
#include "activities/minimemory/MiniMemoryScene.h"

#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "engine/core/Errors.h"

namespace Client::Activities::DigitalActivities::MiniMemory {

// Defined here because destroying the unique_ptr needs the complete Layout type, which the header
// only forward declares.
MiniMemoryScene::MiniMemoryScene() = default;
MiniMemoryScene::~MiniMemoryScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> MiniMemoryScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::MiniMemory::MiniMemoryScene);
}

MiniMemoryScene::Layout& MiniMemoryScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The mini memory scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::DigitalActivities::MiniMemory
