#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::DigitalActivities::MatchMaster::Scene::MatchMasterScene {
class MatchMasterSceneLayout;
}

namespace Client::Activities::DigitalActivities::MatchMaster {

/// The matching games' board: the rows of labels and slots on the left, the tiles to drag on
/// the right, the background and the thumbs-up of the end.
class MatchMasterScene : public Activities2D::ActivityScene2D {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::MatchMaster::Scene::MatchMasterScene::MatchMasterSceneLayout;

    MatchMasterScene();
    ~MatchMasterScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::DigitalActivities::MatchMaster
