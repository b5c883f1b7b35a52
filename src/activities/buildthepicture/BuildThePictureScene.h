#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::BuildThePicture::Garden::BuildThePictureGardenScene {
class BuildThePictureGardenSceneLayout;
}

namespace Client::Activities::Activities2D::BuildThePicture {

/// The card background, the canvas the coloured picture is placed on and, in front of it, the
/// place of the jigsaw's tiles and grid.
class BuildThePictureScene : public ActivityScene2D {
public:
    using Layout = Layouts::Activities::BuildThePicture::Garden::BuildThePictureGardenScene::
        BuildThePictureGardenSceneLayout;

    BuildThePictureScene();
    ~BuildThePictureScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::Activities2D::BuildThePicture
