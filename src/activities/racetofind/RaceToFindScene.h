#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::RaceToFind::RaceToFindScene {
class RaceToFindSceneLayout;
}

namespace Client::Activities::Activities2D::RaceToFind {

/// The race's room: the players' grids side by side, the clock above and the scores below.
class RaceToFindScene : public ActivityScene2D {
public:
    using Layout = Layouts::Activities::RaceToFind::RaceToFindScene::RaceToFindSceneLayout;

    RaceToFindScene();
    ~RaceToFindScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::Activities2D::RaceToFind
