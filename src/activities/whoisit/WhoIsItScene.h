#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::DigitalActivities::WhoIsIt::WhoIsItScene {
class WhoIsItSceneLayout;
}

namespace Client::Activities::Activities2D::WhoIsIt {

/// The characters in their two rows, the clue buttons and the hint, and the thumbs that judge
/// the finish.
class WhoIsItScene : public ActivityScene2D {
public:
    using Layout = Layouts::Activities::DigitalActivities::WhoIsIt::WhoIsItScene::WhoIsItSceneLayout;

    WhoIsItScene();
    ~WhoIsItScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::Activities2D::WhoIsIt
