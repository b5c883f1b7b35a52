/*
 * Names the scene asset to load and binds its layout on the first request, keeping that one
 * binding for later calls.
 */
#include "activities/findfive/Find5Scene.h"

#include "assets/Activities.h"
#include "layouts/DigitalMatchMasterToFindFive.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Activities2D::Find5 {

Find5Scene::Find5Scene() = default;
Find5Scene::~Find5Scene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> Find5Scene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::Find5::Scene::Find5Scene);
}

Find5Scene::Layout& Find5Scene::SceneLayout() {
    if (!_layout) {
        // The layout is built from the loaded scene. A call that comes too early throws and leaves
        // _layout empty, so a later one can still bind it.
        if (!Scene())
            throw Engine::InvalidOperationError("The find-five scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

} // namespace Client::Activities::Activities2D::Find5
