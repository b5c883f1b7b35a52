#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::DigitalActivities::PhonicsGrid::PhonicsGridScene {
class PhonicsGridSceneLayout;
}

namespace Client::Activities::Activities2D::FlashPhonics {

/// The board of flash phonics: its backdrop, the stand of the sound to find and the place of
/// the cells.
class FlashPhonicsScene : public ActivityScene2D {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::PhonicsGrid::PhonicsGridScene::PhonicsGridSceneLayout;

    FlashPhonicsScene();
    ~FlashPhonicsScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::Activities2D::FlashPhonics
