#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace Engine {

class Shader;

/// The shaders the engine ships, by name:
/// "Wrenfold/ToonLit", "Wrenfold/ToonLitOutline", "Wrenfold/Unlit", "Wrenfold/UnlitTransparent",
/// "Wrenfold/Sprite", "Wrenfold/SpriteMask", "Wrenfold/UI", "Wrenfold/Greyscale", "Wrenfold/Outline",
/// "Wrenfold/Water", "Wrenfold/SkyGradient", "Wrenfold/BlobShadow", "Wrenfold/Line", "Wrenfold/Blit",
/// "Wrenfold/BlitPremultiplied" (the same laid over the target, its colours multiplied by their
/// cover), "Wrenfold/FXAA", "Wrenfold/Colored", "Wrenfold/TutorialOverlay" (a veil with
/// holes where its mask is bright), "Wrenfold/Additive", "Wrenfold/IrisHighlight" (the open disc
/// of an iris), "Wrenfold/IrisOverlay" (the veil laid over the picture outside that disc),
/// "Wrenfold/FadeToWhite" (a copy washed out by "_WhiteValue", 0 to 10),
/// "Wrenfold/BlackBorderDrawer" (black outside the box "_BoxingCoords", nothing inside) and
/// "Wrenfold/PageCurl" (a turning leaf with "_MainTex" on its front and "_BackTex" on its back).
struct BuiltinShaders {
    static std::vector<Ref<Shader>> Create();
};

} // namespace Engine
