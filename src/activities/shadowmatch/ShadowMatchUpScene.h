#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::DigitalActivities::ShadowMatchUp::ShadowMatchUpScene {
class ShadowMatchUpSceneLayout;
}

namespace Client::Activities::DigitalActivities::ShadowMatchUp {

/// The match-up games' board: the grid of targets, the spot where each picture to drag
/// appears, the background and the thumbs-up of the end.
class ShadowMatchUpScene : public Activities2D::ActivityScene2D {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::ShadowMatchUp::ShadowMatchUpScene::ShadowMatchUpSceneLayout;

    ShadowMatchUpScene();
    ~ShadowMatchUpScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// The halves and insets are sprite masks, which write the stencil: a fresh one each frame.
    Engine::CameraClearFlags ViewClearFlags() const override { return Engine::CameraClearFlags::Depth; }
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::DigitalActivities::ShadowMatchUp
