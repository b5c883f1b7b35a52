#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::SortIt::Scene::SortItScene {
class SortItSceneLayout;
}

namespace Client::Activities::Activities2D::SortIt {

/// The sorting game's garden: five kids with their buckets and the replay button.
class SortItScene : public ActivityScene2D {
public:
    using Layout = Layouts::Activities::SortIt::Scene::SortItScene::SortItSceneLayout;

    SortItScene();
    ~SortItScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::Activities2D::SortIt
