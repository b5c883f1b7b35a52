#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::DigitalActivities::SortItOut::SortItOutScene {
class SortItOutSceneLayout;
}

namespace Client::Activities::DigitalActivities::SortItOut {

/// The backdrop of sort it out: a picture behind the sorting area, which stands on the game's
/// canvas.
class SortItOutScene : public Activities2D::ActivityScene2D {
public:
    using Layout = Layouts::Activities::DigitalActivities::SortItOut::SortItOutScene::SortItOutSceneLayout;

    SortItOutScene();
    ~SortItOutScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::DigitalActivities::SortItOut
