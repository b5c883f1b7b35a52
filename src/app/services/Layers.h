#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

namespace Client {

/// The render layers of the project, by engine layer number. This is the one table of them:
/// the engine's layer names are set from it at start-up, and the content build reads it to turn
/// the layer names written in content into numbers.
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
BOOST_DESCRIBE_ENUM(Layers, Default, TransparentFX, IgnoreRaycast, Water, UI, WALLS, GROUND, INTERACT, HIDDEN,
                    Player, Bucket, Storybook, Rainbow, NPC, GMAdditive, TeacherPlatform, N2DActivities,
                    RenderTexture, Zone, RenderCapture)

class LayersUtility {
public:
    /// The bit of a layer, the layer number taken modulo 32.
    static uint32_t ToMask(int layer);
    static uint32_t ToMask(Layers layer) { return ToMask(static_cast<int>(layer)); }
    /// Every named layer's bit.
    static uint32_t AllLayers();
    /// The engine's name of a layer: the member's name, but "Ignore Raycast" for IgnoreRaycast
    /// and "2DActivities" for N2DActivities, as the engine and the scenes spell them.
    static std::string EngineName(Layers layer);
    /// Names every layer of the table in the engine, so that look-ups by name find them, the
    /// project's navigation areas, and which layers meet the `Zone` layer's triggers.
    static void DefineNames();
};

} // namespace Client
