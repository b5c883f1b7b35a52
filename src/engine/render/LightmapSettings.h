#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace Engine {

class Texture2D;

/// One baked lightmap: the light that fell on the still objects that point at it.
struct LightmapData {
    Ref<Texture2D> lightmapColor;
};

/// The table of lightmaps in use. A renderer names its lightmap by its index here, so a table
/// swapped for another of the same layout relights every scene that was baked for it.
class LightmapSettings {
public:
    static const std::vector<LightmapData>& Lightmaps();
    static void SetLightmaps(std::vector<LightmapData> lightmaps);
    /// The colour lightmap at `index`; none for -1, an index past the table or an empty entry.
    static Texture2D* ColorAt(int index);
};

} // namespace Engine
