#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <string_view>

namespace Engine {
class Shader;
}

namespace Client {

/// The shaders materials are made with, by the names the project gives them.
enum class Shaders : int32_t {
    Additive = 0,
    AdditiveBlend = 1,
    AdditiveScrollable = 2,
    AlphaBlend = 3,
    AnimatedMask = 4,
    BlackBorderDrawer = 5,
    BlitShader = 6,
    CircleTap = 7,
    DefaultScroll = 8,
    DefaultUI = 9,
    EaselShader = 10,
    FadeToWhite = 11,
    FinalRender = 12,
    FishingWaterSurface = 13,
    FourChannelBlend = 14,
    GrayScale = 15,
    GrayscaleShader = 16,
    GridShader = 17,
    LineShader = 18,
    Outline = 19,
    PageCurl = 20,
    PaletteSwapper = 21,
    ParticleAdditiveNoDepth = 22,
    ParticleAdditiveNoDepthCullable = 23,
    ParticleAlphaNoDepth = 24,
    ParticleMultiplyNoDepth = 25,
    RecolorDiffuse = 26,
    ScrollingUVs = 27,
    TovinShader = 28,
    TovinShaderAlpha = 29,
    TovinShaderPulse = 30,
    Silhouette = 31,
    SpriteOutline = 32,
    SpriteShader = 33,
    SpriteShaderCorrectAlpha = 34,
    SpriteShaderSolidColor = 35,
    StencilNoColor = 36,
    TutorialOverlay = 37,
    UnderwaterShader = 38,
    Unlit = 39,
    UnlitButtonDown = 40,
    UnlitTransparent = 41,
    UnlitTransparentCutoutWithTint = 42,
    UnlitTransparentCutoutWithTintDoubleSide = 43,
    UnlitTransparentDoubleSide = 44,
    UnlitWithLightmaps = 45,
    VertexBlend = 46,
    VertexBlend3WithAlpha = 47,
    VertexColor = 48,
    VertexOffsetVertColor = 49,
    Water = 50,
    WaterRipplesShader = 51,
};

/// The shaders of the table by their names. A name the engine has no shader of its own for is
/// given the engine's shader that draws the same way, where there is one, under that name.
class ShaderManager {
public:
    /// The shader's name; "Shader not added to list" for a value outside the table.
    static std::string_view GetName(Shaders shader);
    /// The shader of that name; none when the build has no shader for it.
    static Engine::Ref<Engine::Shader> Get(Shaders shader);
    static Engine::Ref<Engine::Shader> UnlitTransparent() { return Get(Shaders::UnlitTransparent); }
};

} // namespace Client
