/*
 * Stands up the two painted backgrounds, each from its own template and with its own camera.
 * MouldKey names the template, PostInstantiate wraps the resulting scene node in a layout, and
 * Camera reads the camera from that layout.
 */
#include "activities/common/BackgroundScenes.h"

#include "assets/Activities.h"
#include "layouts/ActivityCommon.h"

#include "engine/render/Camera.h"

namespace Client::Activities::Common {

namespace Scenes = Client::Assets::Activities::Common::Content::BackgroundScenes;

FishingHoleBackgroundScene::FishingHoleBackgroundScene(Tech::Vexel::Scope& scope)
    : BaseBackgroundScene(scope) {}
// The destructor is defined here because the header only declares the layout class, and the
// unique_ptr needs the full type to delete it.
FishingHoleBackgroundScene::~FishingHoleBackgroundScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> FishingHoleBackgroundScene::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Scenes::FishingHole::FishingHole);
}

Engine::Camera* FishingHoleBackgroundScene::Camera() const {
    // The layout is empty until PostInstantiate has run, so an early caller gets null.
    return _layout ? _layout->Camera.Get() : nullptr;
}

void FishingHoleBackgroundScene::PostInstantiate() {
    BaseBackgroundScene::PostInstantiate();
    _layout = std::make_unique<
        Layouts::Activities::Common::Content::BackgroundScenes::FishingHole::FishingHoleLayout>(SceneNode());
}

GrassyHillBackgroundScene::GrassyHillBackgroundScene(Tech::Vexel::Scope& scope)
    : BaseBackgroundScene(scope) {}
GrassyHillBackgroundScene::~GrassyHillBackgroundScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> GrassyHillBackgroundScene::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Scenes::GrassyHill::GrassyHill);
}

Engine::Camera* GrassyHillBackgroundScene::Camera() const {
    return _layout ? _layout->Camera.Get() : nullptr;
}

void GrassyHillBackgroundScene::PostInstantiate() {
    // The base goes first, and the layout is built last because it needs the instantiated scene
    // node.
    BaseBackgroundScene::PostInstantiate();
    _layout = std::make_unique<
        Layouts::Activities::Common::Content::BackgroundScenes::GrassyHill::GrassyHillLayout>(SceneNode());
}

} // namespace Client::Activities::Common
