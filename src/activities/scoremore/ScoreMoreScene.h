#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::DigitalActivities::ScoreMore::ScoreMoreScene {
class ScoreMoreSceneLayout;
}

namespace Client::Activities::DigitalActivities::ScoreMore {

/// The board of score more: two rows that the choices of a round are laid out in.
class ScoreMoreScene : public Activities2D::ActivityScene2D {
public:
    using Layout = Layouts::Activities::DigitalActivities::ScoreMore::ScoreMoreScene::ScoreMoreSceneLayout;

    ScoreMoreScene();
    ~ScoreMoreScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::DigitalActivities::ScoreMore
