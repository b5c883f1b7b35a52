#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::PictureReveal::Scene::PictureRevealScene {
class PictureRevealSceneLayout;
}

namespace Client::Activities::Activities2D::PictureReveal {

/// The framed picture under its cover, the answer side beside it and the sky behind.
class PictureRevealScene : public ActivityScene2D {
public:
    using Layout = Layouts::Activities::PictureReveal::Scene::PictureRevealScene::PictureRevealSceneLayout;

    PictureRevealScene();
    ~PictureRevealScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::Activities2D::PictureReveal
