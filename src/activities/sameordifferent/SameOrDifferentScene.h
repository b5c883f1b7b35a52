#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::DigitalActivities::SameOrDifferent::Scene::SameOrDifferentScene {
class SameOrDifferentSceneLayout;
}

namespace Client::Activities::Activities2D::SameOrDifferent {

/// A meadow with the place of the two cards and the same and different buttons below them.
class SameOrDifferentScene : public ActivityScene2D {
public:
    using Layout = Layouts::Activities::DigitalActivities::SameOrDifferent::Scene::SameOrDifferentScene::
        SameOrDifferentSceneLayout;

    SameOrDifferentScene();
    ~SameOrDifferentScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::Activities2D::SameOrDifferent
