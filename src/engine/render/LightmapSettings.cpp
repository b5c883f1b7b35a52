/*
 * Holds the one lightmap table of the process, replaced whole by SetLightmaps and emptied by a
 * static reset.
 */
#include "engine/render/LightmapSettings.h"

#include "engine/core/StaticReset.h"
#include "engine/render/Texture2D.h"

namespace Engine {

namespace {

std::vector<LightmapData>& Table() {
    static auto& table = *new std::vector<LightmapData>(); // outlives the GL context at exit
    static bool registered = [] {
        // Sits in a static initializer so that the reset is registered once, however often Table
        // is called.
        StaticReset::Register("LightmapSettings", [] { Table().clear(); });
        return true;
    }();
    (void)registered;
    return table;
}

} // namespace

const std::vector<LightmapData>& LightmapSettings::Lightmaps() { return Table(); }

void LightmapSettings::SetLightmaps(std::vector<LightmapData> lightmaps) { Table() = std::move(lightmaps); }

// The texture is borrowed from the table's entry, not handed over.
Texture2D* LightmapSettings::ColorAt(int index) {
    const auto& table = Table();
    if (index < 0 || size_t(index) >= table.size())
        return nullptr;
    return table[size_t(index)].lightmapColor.Get();
}

} // namespace Engine
