#pragma once

#include "activities/activities2d/ActivityScene2D.h"
#include "framework/assets/AssetKey.h"
#include "framework/flow/Future.h"

#include <memory>

namespace Engine {
class Sprite;
}
namespace Client::Layouts::Activities::DigitalActivities::Common::Scenes::EmptySceneWithBG {
class EmptySceneWithBGLayout;
}

namespace Client::Activities::DigitalActivities::Common::Scenes {

/// One of the four plain backgrounds of the checks and the picture games, drawn uniformly.
Tech::Vexel::Assets::AssetKey GetRandomBackground();
/// One of those backgrounds read into the scope; the future ends without a value when the
/// picture cannot be read.
Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>> LoadRandomBackground(Tech::Vexel::Scope& scope);

/// The 2D scene of the checks: a flat camera and a canvas with nothing but a background, a
/// picture or the render of a painted place; the check's view stands on the game canvas above.

class EmptyScene : public Activities2D::ActivityScene2D {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::Common::Scenes::EmptySceneWithBG::EmptySceneWithBGLayout;

    EmptyScene();
    ~EmptyScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Activities::DigitalActivities::Common::Scenes
