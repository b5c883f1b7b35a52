#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace Client::EditorWorldData {
class RuntimeObjectHotspotGroup;
class RuntimeObjectNpcHotspot;
} // namespace Client::EditorWorldData

namespace Client {

/// The spots of a placed hotspot group in their stored order, with the one marked default.
class HotspotGroup {
public:
    /// A group without a default spot is logged as an error and keeps a null default.
    explicit HotspotGroup(const EditorWorldData::RuntimeObjectHotspotGroup& group);

    const Engine::Ref<EditorWorldData::RuntimeObjectNpcHotspot>& DefaultHotspot() const { return _default; }
    void SetDefaultHotspot(Engine::Ref<EditorWorldData::RuntimeObjectNpcHotspot> hotspot) {
        _default = std::move(hotspot);
    }
    const std::vector<Engine::Ref<EditorWorldData::RuntimeObjectNpcHotspot>>& Hotspots() const {
        return _hotspots;
    }
    /// Any spot of the group, the default one included; null for an empty group.
    Engine::Ref<EditorWorldData::RuntimeObjectNpcHotspot> GetRandomHotspot() const;

private:
    std::vector<Engine::Ref<EditorWorldData::RuntimeObjectNpcHotspot>> _hotspots;
    Engine::Ref<EditorWorldData::RuntimeObjectNpcHotspot> _default;
};

} // namespace Client
