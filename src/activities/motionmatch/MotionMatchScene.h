#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::DigitalActivities::MotionMatch::MotionMatchScene {
class MotionMatchSceneLayout;
}

namespace Client::Activities::DigitalActivities::MotionMatch {

/// The frame the rows glide through, its border, and the thumbs-up of the end.
class MotionMatchScene : public Activities2D::ActivityScene2D {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::MotionMatch::MotionMatchScene::MotionMatchSceneLayout;

    MotionMatchScene();
    ~MotionMatchScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::DigitalActivities::MotionMatch
