#pragma once

#include "framework/flow/Transient.h"

#include <string>
#include <vector>

namespace Client {

/// The printing entry point. This build has no print path: a print request ends at once and
/// prints nothing, and says so in the log rather than passing for a finished job.
class Printer {
public:
    static Engine::Ref<Tech::Flow::Transient> Print(const std::string& documentName,
                                                    const std::vector<std::string>& files);
};

/// The render layers of the project, by engine layer number.
enum class Layers : int32_t {
    Default = 0,
    TransparentFX = 1,
    IgnoreRaycast = 2,
    Water = 4,
    UI = 5,
    WALLS = 8,
    GROUND = 9,
    INTERACT = 10,
    HIDDEN = 11,
    Player = 12,
    Bucket = 13,
    Storybook = 14,
    Rainbow = 15,
    NPC = 16,
    GMAdditive = 17,
    TeacherPlatform = 18,
    N2DActivities = 19,
    RenderTexture = 20,
    Zone = 21,
    RenderCapture = 22,
};

class LayersUtility {
public:
    /// The bit of a layer, the layer number taken modulo 32.
    static uint32_t ToMask(int layer);
    static uint32_t ToMask(Layers layer) { return ToMask(static_cast<int>(layer)); }
    /// Every named layer's bit.
    static uint32_t AllLayers();
};

} // namespace Client
