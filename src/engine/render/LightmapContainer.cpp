#include "engine/render/LightmapContainer.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"
#include "engine/render/JsonFields.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <algorithm>

namespace Engine {

std::function<LightmapContainer::AreaLightmaps()> LightmapContainer::AreaInPlay;

int32_t LightmapContainer::KeptEntries() {
    if (!AreaInPlay)
        return 0;
    AreaLightmaps area = AreaInPlay();
    if (!area.managerExists || !area.currentIndex)
        return 0;
    return std::max<int32_t>(0, *area.currentIndex);
}

std::string LightmapContainer::LightmapAddress(const std::string& sceneName, int32_t index) {
    return Format("{2}/{1}/Lightmap-{0}_comp_light.png", index, sceneName, Folder);
}

void LightmapContainer::Start() {
    const auto& current = LightmapSettings::Lightmaps();
    const int32_t keep = KeptEntries();
    const int32_t count = std::max<int32_t>(0, NumberOfLightmaps);
    std::vector<LightmapData> table(size_t(keep) + size_t(count));
    // A table shorter than the area's index keeps what it has; the entries it lacks stay empty,
    // so the scene's own lightmaps still land at the indices they were baked for.
    std::copy_n(current.begin(), std::min(size_t(keep), current.size()), table.begin());
    auto* scene = Owner().GetScene();
    const std::string sceneName = scene ? scene->Name() : std::string();
    for (int32_t i = 0; i < count; ++i) {
        const std::string address = LightmapAddress(sceneName, i);
        try {
            table[size_t(keep + i)].lightmapColor = RenderAssets::LoadTexture(address);
        } catch (const std::exception& e) {
            // A missing lightmap leaves its entry without light: the objects are lit as usual.
            Diagnostics::Report(Severity::Warning, "render",
                                Format("No lightmap at {0}: {1}", address, e.what()));
        }
    }
    LightmapSettings::SetLightmaps(std::move(table));
}

void LightmapContainer::Read(TemplateReader& reader) {
    NumberOfLightmaps = JsonFields::Int(reader, "NumberOfLightmaps", NumberOfLightmaps);
}

} // namespace Engine
