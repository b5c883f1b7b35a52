#pragma once

#include "world/data/RuntimeObjects.h"

#include "framework/scene/Physical.h"

namespace Client::Physicals {

/// Twinkles laid over a story's action point, sized to the place the child is to reach.
class ActionPointMarker : public Tech::Vexel::CloneableWrapper<ActionPointMarker, Tech::Vexel::Physical> {
public:
    explicit ActionPointMarker(Tech::Vexel::Scope& scope);

    /// Stands on the point, just above the ground, twice its radius across; none leaves it.
    void Initialise(const Engine::Ref<EditorWorldData::RuntimeObjectActionPoint>& actionPoint);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

private:
    Engine::Ref<EditorWorldData::RuntimeObjectActionPoint> _markerData;
};

} // namespace Client::Physicals
