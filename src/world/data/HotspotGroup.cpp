/*
 * Copies a group's hotspots, picks out its default one and hands out others at random.
 */
#include "world/data/HotspotGroup.h"

#include "world/data/RuntimeObjects.h"

#include "framework/general/Log.h"
#include "framework/general/Rand.h"

namespace Client {

HotspotGroup::HotspotGroup(const EditorWorldData::RuntimeObjectHotspotGroup& group)
    : _hotspots(group.Hotspots) {
    // The first hotspot marked as default wins, and null entries are passed over.
    for (const auto& hotspot : _hotspots)
        if (hotspot && hotspot->IsDefaultHotspot) {
            _default = hotspot;
            return;
        }
    Tech::General::Log::Error("Could not find am expected default hotspot");
}

Engine::Ref<EditorWorldData::RuntimeObjectNpcHotspot> HotspotGroup::GetRandomHotspot() const {
    if (_hotspots.empty())
        return nullptr;
    // The empty case has returned above, so there is at least one entry to draw from.
    return _hotspots[static_cast<size_t>(
        Tech::General::Rand::NextInt(static_cast<int32_t>(_hotspots.size())))];
}

} // namespace Client
