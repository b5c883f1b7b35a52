#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::MemoryMatch::MemoryMatchScene {
class MemoryMatchSceneLayout;
}

namespace Client::Activities::Activities2D::MemoryMatch {

/// The memory game's table and the hidden picture under the cards.
class MemoryMatchScene : public ActivityScene2D {
public:
    using Layout = Layouts::Activities::MemoryMatch::MemoryMatchScene::MemoryMatchSceneLayout;

    MemoryMatchScene();
    ~MemoryMatchScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::Activities2D::MemoryMatch
