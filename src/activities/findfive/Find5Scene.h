#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::DigitalActivities::Find5::Scene::Find5Scene {
class Find5SceneLayout;
}

namespace Client::Activities::Activities2D::Find5 {

/// The canvas the picture to colour and the pair of pictures to compare stand on, each in its
/// own container.
class Find5Scene : public ActivityScene2D {
public:
    using Layout = Layouts::Activities::DigitalActivities::Find5::Scene::Find5Scene::Find5SceneLayout;

    Find5Scene();
    ~Find5Scene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::Activities2D::Find5
