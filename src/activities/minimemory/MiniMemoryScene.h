#pragma once

#include "activities/activities2d/ActivityScene2D.h"

#include <memory>

namespace Client::Layouts::Activities::DigitalActivities::MiniMemory::MiniMemoryScene {
class MiniMemorySceneLayout;
}

namespace Client::Activities::DigitalActivities::MiniMemory {

/// The table of mini memory: the grid the cards are dealt on, the word bar and the ready button
/// that rise from below the screen, and the marks of where they stand and hide.
class MiniMemoryScene : public Activities2D::ActivityScene2D {
public:
    using Layout = Layouts::Activities::DigitalActivities::MiniMemory::MiniMemoryScene::MiniMemorySceneLayout;

    MiniMemoryScene();
    ~MiniMemoryScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::DigitalActivities::MiniMemory
