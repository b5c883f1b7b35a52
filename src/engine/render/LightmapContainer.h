#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {

/// Puts an area scene's baked lightmaps into the lightmap table when the scene starts, behind
/// the entries of the area already shown, which stay where they are.
class LightmapContainer : public Cloneable<LightmapContainer, Component> {
public:
    /// How many lightmaps the scene has: "Lightmap-<i>_comp_light.png" in `Folder`/<scene name>.
    int32_t NumberOfLightmaps = 0;
    /// The folder that holds a folder of lightmaps for each scene.
    static inline std::string Folder = "Assets/InternalAssets/Areas";

    /// What the areas tell of the game in play: whether an area manager exists, and the lightmap
    /// index of its current area when it has one. Installed by the running application; left
    /// unset, nothing is in play.
    struct AreaLightmaps {
        bool managerExists = false;
        std::optional<int32_t> currentIndex;
    };
    static std::function<AreaLightmaps()> AreaInPlay;

    /// The entries of the table in use that stay: the current area's lightmap index in play,
    /// otherwise none. An area manager without a current area keeps none either.
    static int32_t KeptEntries();
    /// The address of lightmap `index` of the scene named `sceneName`.
    static std::string LightmapAddress(const std::string& sceneName, int32_t index);

protected:
    void Start() override;
    void Read(TemplateReader& reader) override;
};

} // namespace Engine
