#pragma once

#include "activities/activities2d/ActivityScene2D.h"
#include "activities/countingsheep/CountingSheepPhysicals.h"

#include <memory>

namespace Client::Layouts::Activities::CountingSheep::CountingSheepScene {
class CountingSheepSceneLayout;
}

namespace Client::Activities::Activities2D::CountingSheep {

/// The counting game's field: the camera over it and the canvas that carries the theme's
/// picture of the field.
class CountingSheepScene : public ActivityScene2D {
public:
    using Layout = Layouts::Activities::CountingSheep::CountingSheepScene::CountingSheepSceneLayout;

    CountingSheepScene();
    ~CountingSheepScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();
    /// Puts the theme's field behind the game's objects, under `parent`.
    void SetTheme(const Physicals::CountingTheme& theme, Engine::SceneObject& parent);
    Engine::SceneObject* Background() const { return _background.Get(); }

private:
    std::unique_ptr<Layout> _layout;
    Engine::Ref<Engine::SceneObject> _background;
};

} // namespace Client::Activities::Activities2D::CountingSheep
