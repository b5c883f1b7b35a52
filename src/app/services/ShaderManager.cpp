#include "app/services/ShaderManager.h"

#include "engine/core/Errors.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderNames.h"

#include <array>
#include <utility>

namespace Client {

namespace {

struct Entry {
    std::string_view Name;
    /// The engine's own shader that draws as this one does; empty for none.
    std::string_view StandIn;
};

// Row n belongs to the enumerator with value n, so a row put in or taken out shifts all that
// follow. Names may repeat: rows 17 (GridShader) and 33 (SpriteShader) are both
// "Quillmere/Sprites", so a name does not lead back to a single enumerator.
constexpr std::array<Entry, 52> Table{{
    {"UI Extensions/Particles/Additive", "Wrenfold/Additive"},
    {"Quillmere/AdditiveBlend", "Wrenfold/Additive"},
    {"Quillmere/Additive Scrollable", ""},
    {"Quillmere/AlphaBlend", "Wrenfold/UnlitTransparent"},
    {"Quillmere/AnimatedMask", ""},
    {"Orvane/BlackBorderDrawer", "Wrenfold/BlackBorderDrawer"},
    {"Quillmere/BlitShader", "Wrenfold/Blit"},
    {"Quillmere/CircleTap", ""},
    {"UI/Default-Scroll", ""},
    {"UI/Default", "Wrenfold/UI"},
    {"Orvane/EaselShader", ""},
    {"Orvane/FadeToWhite", "Wrenfold/FadeToWhite"},
    {"Quillmere/FinalColor", "Wrenfold/Blit"},
    {"Orvane/FishingWaterSurface", ""},
    {"Blending/Four Channel Blend", ""},
    {"Orvane/Grayscale UI", "Wrenfold/Greyscale"},
    {"Orvane/GrayScale", ""},
    {"Quillmere/Sprites", "Wrenfold/Sprite"},
    {"Lines/Colored Blended", "Wrenfold/Line"},
    {"Orvane/Outline", "Wrenfold/Outline"},
    {"Orvane/PageCurl", "Wrenfold/PageCurl"},
    {"Orvane/Palette Swapper", ""},
    {"Quillmere/ParticleAdditiveNoDepth", ""},
    {"Quillmere/ParticleAdditiveNoDepth Cullable", ""},
    {"Quillmere/ParticleAlphaNoDepth", ""},
    {"Quillmere/ParticleMultiplyNoDepth", ""},
    {"Quillmere/Recolor Diffuse", ""},
    {"Quillmere/ScrollingUVs", "Wrenfold/ScrollingUVs"},
    {"Quillmere/TovinShader", ""},
    {"Orvane/TovinShaderAlpha", ""},
    {"Quillmere/TovinShaderPulse", ""},
    {"Orvane/Silhouette", ""},
    {"Orvane/SpriteOutline", ""},
    {"Quillmere/Sprites", "Wrenfold/Sprite"},
    {"Quillmere/SpritesAlpha", "Wrenfold/Sprite"},
    {"Quillmere/SpritesSolidColor", ""},
    {"Unlit/StencilNoColor", ""},
    {"Quillmere/TutorialOverlay", "Wrenfold/TutorialOverlay"},
    {"Orvane/UnderwaterShader", ""},
    {"Quillmere/Unlit", "Wrenfold/Unlit"},
    {"Orvane/Unlit/ButtonDown", ""},
    {"Quillmere/UnlitTransparent", "Wrenfold/UnlitTransparent"},
    {"Quillmere/UnlitTransparentCutoutWithTint", ""},
    {"Quillmere/UnlitTransparentCutoutWithTintDoubleSide", ""},
    {"Quillmere/UnlitTransparentDoubleSide", ""},
    {"Quillmere/Unlit (with lightmaps)", ""},
    {"Quillmere/Vertex Blend4", ""},
    {"Quillmere/Vertex Blend3 with Alpha", ""},
    {"Quillmere/Vertex Blend1 with Alpha", ""},
    {"custom/vertexColorOffset", ""},
    {"Orvane/WindWakerWater", "Wrenfold/Water"},
    {"Orvane/WaterRipples", ""},
}};

// With 52 rows the valid values are 0 to 51; a negative value or 52 raises before the table is
// read.
const Entry& EntryOf(Shaders shader) {
    const auto index = static_cast<size_t>(static_cast<int32_t>(shader));
    if (static_cast<int32_t>(shader) < 0 || index >= Table.size())
        throw Engine::InvalidArgumentError("Shader not added to list");
    return Table[index];
}

} // namespace

std::string_view ShaderManager::GetName(Shaders shader) { return EntryOf(shader).Name; }

// FinalRender is row 12: "Quillmere/FinalColor" is tried first, and when the engine lacks it
// "Wrenfold/Blit" is found, registered under that name and returned. Callers must expect null.
Engine::Ref<Engine::Shader> ShaderManager::Get(Shaders shader) {
    const Entry& entry = EntryOf(shader);
    if (auto found = Engine::Shader::TryFind(entry.Name))
        return found;
    if (entry.StandIn.empty())
        return nullptr;
    auto standIn = Engine::Shader::TryFind(entry.StandIn);
    if (standIn)
        Engine::RegisterShaderName(entry.Name, standIn);
    return standIn;
}

} // namespace Client
