/*
 * Names the scene asset, binds the scene's layout on demand and hangs a copy of the theme's field
 * under a parent the caller gives. The layout is built from the loaded scene at the first call of
 * SceneLayout and the same one is returned afterwards, so the scene has to load first. SetTheme
 * does not use the layout.
 */
#include "activities/countingsheep/CountingSheepScene.h"

#include "assets/Activities.h"
#include "layouts/SmallActivities.h"

#include "app/widgets/RteRectTools.h"

#include "framework/scene/Physical2D.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Client::Activities::Activities2D::CountingSheep {

CountingSheepScene::CountingSheepScene() = default;
CountingSheepScene::~CountingSheepScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> CountingSheepScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::CountingSheep::CountingSheepScene);
}

CountingSheepScene::Layout& CountingSheepScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The counting sheep scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

void CountingSheepScene::SetTheme(const Physicals::CountingTheme& theme, Engine::SceneObject& parent) {
    if (!theme.Background)
        return;
    // The field lies behind everything, in the scene's own units.
    _background = Engine::SceneObject::Instantiate(theme.Background->Root(), &parent);
    // The position is relative to the parent, so the field keeps its depth of 1 behind the
    // parent's origin wherever that stands.
    _background->GetTransform().SetLocalPosition(glm::vec3(0, 0, 1));
    // Made after the scene took its layer: it is seen only on the 2D layer too.
    Tech::Vexel::Physical2D::ChangeAllLayersTo(*_background, Tech::Vexel::Physical2D::InteractLayer());
    _background->SetActive(true);
}

} // namespace Client::Activities::Activities2D::CountingSheep
