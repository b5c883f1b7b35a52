#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::BalloonPop::Scene::BalloonPopScene {
class BalloonPopSceneLayout;
}

namespace Client::Activities::Activities2D::BalloonPop {

/// The sky the balloons float up through, and the two points below it between which they rise.
class BalloonPopScene : public ActivityScene2D {
public:
    using Layout = Layouts::Activities::BalloonPop::Scene::BalloonPopScene::BalloonPopSceneLayout;

    BalloonPopScene();
    ~BalloonPopScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::Activities2D::BalloonPop
