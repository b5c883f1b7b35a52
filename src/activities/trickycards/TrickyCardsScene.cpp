/*
 * Names the scene's asset and hands out one cached layout over it, refusing with an error while no
 * scene is there.
 */
#include "activities/trickycards/TrickyCardsScene.h"

#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "engine/core/Errors.h"

namespace Client::Activities::DigitalActivities::TrickyCards {

// Both are defined here, where Layout is a complete type, because the unique_ptr that owns it
// cannot delete a forward-declared class.
TrickyCardsScene::TrickyCardsScene() = default;
TrickyCardsScene::~TrickyCardsScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> TrickyCardsScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::TrickyCards::TrickyCardsScene);
}

TrickyCardsScene::Layout& TrickyCardsScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The tricky cards scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::DigitalActivities::TrickyCards
