#pragma once

#include "activities/activities2d/ActivityScene2D.h"
#include "framework/assets/AssetKey.h"
#include "framework/flow/Future.h"

#include <memory>

namespace Engine {
class Sprite;
namespace UI {
class Image;
}
} // namespace Engine
namespace Client::Layouts::Activities::DigitalActivities::Common::Scenes::EmptySceneWithBG {
class EmptySceneWithBGLayout;
}

namespace Client::Activities::DigitalActivities::Common::Scenes {

/// One of the four plain backgrounds of the checks and the picture games, drawn uniformly.
Tech::Vexel::Assets::AssetKey GetRandomBackground();
/// One of those backgrounds read into the scope; the future ends without a value when the
/// picture cannot be read.
Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>> LoadRandomBackground(Tech::Vexel::Scope& scope);
/// Waits for a background being read and shows it on `image`; nothing changes when the picture
/// could not be read or the image went with its scene meanwhile (the game was quit). A game
/// that reads the picture while its scene loads hands in that load; one that has its scene
/// already writes `co_yield ShowBackground(LoadRandomBackground(*this), layout.SceneBGImage)`.
Tech::Flow::Routine ShowBackground(Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>> picture,
                                   Engine::Weak<Engine::UI::Image> image);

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
