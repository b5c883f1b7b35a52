/*
 * Loads the attention particle and fits its position and scale to an action point.
 */
#include "world/launchers/ActionPointMarker.h"

#include "assets/AssetKeys.h"

namespace Client::Physicals {

ActionPointMarker::ActionPointMarker(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

std::optional<Tech::Vexel::Assets::AssetKey> ActionPointMarker::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Common::Effects::ObjectAttentionParticle);
}

void ActionPointMarker::Initialise(
    const Engine::Ref<EditorWorldData::RuntimeObjectActionPoint>& actionPoint) {
    // Stored even when null, which drops the earlier point but leaves the marker's placement as it
    // was.
    _markerData = actionPoint;
    if (!_markerData)
        return;
    glm::vec3 position = _markerData->Position();
    position.y = 0.1f;
    SetPosition(position);
    // Radius is doubled into a diameter: 1.5 gives a scale of 3.
    SetLocalScale(glm::vec3(_markerData->Radius * 2));
}

} // namespace Client::Physicals
