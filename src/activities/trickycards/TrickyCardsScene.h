#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::DigitalActivities::TrickyCards::TrickyCardsScene {
class TrickyCardsSceneLayout;
}

namespace Client::Activities::DigitalActivities::TrickyCards {

/// The table of tricky cards: the three slots of the cards' grid, the shuffler whose two anchors
/// a swap turns about each other, and the background behind.
class TrickyCardsScene : public Activities2D::ActivityScene2D {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::TrickyCards::TrickyCardsScene::TrickyCardsSceneLayout;

    TrickyCardsScene();
    ~TrickyCardsScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::DigitalActivities::TrickyCards
