/*
 * Supplies a plain scene and a randomly drawn background for it. LoadRandomBackground picks a key
 * and starts the read, and ShowBackground waits for that read and puts the sprite on an image.
 * Each load draws afresh, so two calls may bring different pictures. The scene's layout is bound
 * once, at the first request after loading.
 */
#include "activities/digital/EmptyScene.h"

#include "activities/activities2d/SpriteLoading.h"
#include "assets/Activities.h"
#include "layouts/DigitalShared.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/general/Rand.h"

#include <vector>

namespace Client::Activities::DigitalActivities::Common::Scenes {

Tech::Vexel::Assets::AssetKey GetRandomBackground() {
    using Backgrounds = Client::Assets::Activities::DigitalActivities::Common::BGs1;
    static const std::vector<Backgrounds> all{Backgrounds::BgBlue3, Backgrounds::BgGreen2,
                                              Backgrounds::BgOrange, Backgrounds::BgPurple};
    return Tech::Vexel::Assets::AssetKey(Tech::General::Rand::RandomItem(all));
}

Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>> LoadRandomBackground(Tech::Vexel::Scope& scope) {
    return Activities2D::LoadSpriteAsync(GetRandomBackground(), scope);
}

// Both parameters are taken by value, so the coroutine holds its own handles across the wait. The
// weak one does not keep the image alive.
Tech::Flow::Routine ShowBackground(Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>> picture,
                                   Engine::Weak<Engine::UI::Image> image) {
    co_yield picture;
    // Checked only after the wait, since the read may have failed or the image may have gone in
    // the meantime.
    if (picture->Available() && Engine::Exists(image))
        image->SetSprite(picture->Value());
}

EmptyScene::EmptyScene() = default;
EmptyScene::~EmptyScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> EmptyScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::Common::Scenes::EmptySceneWithBG);
}

EmptyScene::Layout& EmptyScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The empty scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::DigitalActivities::Common::Scenes
