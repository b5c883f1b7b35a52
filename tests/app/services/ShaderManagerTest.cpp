// The shaders of the project's table by name, the engine's own standing in where it has one.
#include "app/services/ShaderManager.h"

#include "engine/core/Errors.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderNames.h"

#include <gtest/gtest.h>

namespace {

using Client::ShaderManager;
using Client::Shaders;

// Names need not be unique: the grid and sprite shaders share one. GrayScale and GrayscaleShader
// are easily swapped, since the first has the UI name and the second the plain one.
TEST(ShaderManager, EveryValueHasItsNameAndNoneOutsideTheTable) {
    const std::pair<Shaders, const char*> cases[] = {
        {Shaders::Additive, "UI Extensions/Particles/Additive"},
        {Shaders::EaselShader, "Orvane/EaselShader"},
        {Shaders::GrayScale, "Orvane/Grayscale UI"},
        {Shaders::GrayscaleShader, "Orvane/GrayScale"},
        {Shaders::GridShader, "Quillmere/Sprites"},
        {Shaders::SpriteShader, "Quillmere/Sprites"},
        {Shaders::UnlitWithLightmaps, "Quillmere/Unlit (with lightmaps)"},
        {Shaders::WaterRipplesShader, "Orvane/WaterRipples"},
    };
    for (const auto& [shader, name] : cases)
        EXPECT_EQ(ShaderManager::GetName(shader), name);
    // Tries one number below the table and one beyond it. The cast makes values that no enumerator
    // has, and these must raise instead of returning some name.
    for (int outside : {-1, 52})
        try {
            ShaderManager::GetName(static_cast<Shaders>(outside));
            // Reached only when no exception came. It records the failure and lets the loop go on
            // to the next number.
            ADD_FAILURE() << outside << " has a name";
        } catch (const Engine::InvalidArgumentError& e) {
            EXPECT_STREQ(e.what(), "Shader not added to list");
        }
}

TEST(ShaderManager, TheEnginesShaderStandsInUnderTheNameAndAShaderOfThatNameComesFirst) {
    auto sprite = ShaderManager::Get(Shaders::SpriteShader);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite, Engine::Shader::Find("Wrenfold/Sprite"));
    // Asked after the Get above, which is what makes the engine's shader known under the table's
    // name.
    EXPECT_EQ(Engine::Shader::TryFind("Quillmere/Sprites"), sprite)
        << "found by the table's name from then on";
    EXPECT_EQ(ShaderManager::Get(Shaders::FinalRender), Engine::Shader::Find("Wrenfold/Blit"));
    EXPECT_EQ(ShaderManager::UnlitTransparent(), Engine::Shader::Find("Wrenfold/UnlitTransparent"));
    EXPECT_EQ(ShaderManager::Get(Shaders::EaselShader), nullptr) << "the build has no such shader";
    // A shader registered under the table's name is the one found.
    auto own = Engine::Shader::Find("Wrenfold/Outline");
    Engine::RegisterShaderName("Quillmere/Unlit", own);
    EXPECT_EQ(ShaderManager::Get(Shaders::Unlit), own);
    // The registered name outlasts this test, so it is pointed back at the unlit shader for
    // whatever asks for it next.
    Engine::RegisterShaderName("Quillmere/Unlit", Engine::Shader::Find("Wrenfold/Unlit"));
}

} // namespace
