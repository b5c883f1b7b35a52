/*
 * Checks how a scene's lightmap container fills the global lightmap table when the scene starts.
 * Each test chooses what the AreaInPlay hook reports, then Start sets an old table, creates the
 * scene and runs one frame, after which the table is compared with the old entries and the baked
 * textures. The table, the hook, the scene manager and the diagnostics sink are all global, so the
 * fixture puts them back after each test.
 */
#include "engine/render/LightmapContainer.h"
#include "support/content/TestContent.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

using Engine::LightmapContainer;
using Engine::LightmapSettings;

/// The formal garden's scene with its lightmap container, started after the table given.
class Lightmaps : public testing::Test {
protected:
    void SetUp() override {
        Client::Testing::MountTestAssets();
        // The sink captures the fixture and writes to its Warnings, so TearDown has to replace it
        // before the fixture is gone.
        Engine::Diagnostics::SetSink([this](Engine::Severity s, std::string_view, std::string_view m) {
            if (s >= Engine::Severity::Warning)
                Warnings.emplace_back(m);
        });
        // The old entries are 1 x 1 textures, which lets a test tell them from a baked picture by
        // width alone.
        for (int i = 0; i < 4; ++i) {
            Old.push_back({Engine::New<Engine::Texture2D>(1, 1)});
            Old.back().lightmapColor->SetName("old " + std::to_string(i));
        }
    }
    // Clears the hook, the table and the scenes first, and frees pending objects last, when those
    // holders have been emptied.
    void TearDown() override {
        LightmapContainer::AreaInPlay = nullptr;
        LightmapSettings::SetLightmaps({});
        Engine::SceneManager::Reset();
        Engine::Diagnostics::SetSink({});
        Engine::Object::FreePending();
    }

    /// The table after the scene named `sceneName` starts with `count` lightmaps to load.
    const std::vector<Engine::LightmapData>& Start(std::vector<Engine::LightmapData> before, int count,
                                                   const std::string& sceneName = "Formal_Garden") {
        // The old table must be in place before the frame, because the container works from it
        // when it starts. The count is also set before the frame, after the component is added.
        // The result is a reference, not a copy, so it should be read before the next Start.
        LightmapSettings::SetLightmaps(std::move(before));
        auto scene = Engine::SceneManager::CreateScene(sceneName);
        Engine::SceneManager::SetActiveScene(*scene);
        auto object = Engine::SceneObject::Create("Lightmaps");
        object->AddComponent<LightmapContainer>().NumberOfLightmaps = count;
        Engine::Testing::Frame();
        return LightmapSettings::Lightmaps();
    }
    // Sets what the container will be told about the area; an empty index means a manager without
    // a current area. The values are captured by copy, since the hook is called after this
    // function has returned.
    static void InPlay(std::optional<int32_t> currentIndex, bool managerExists = true) {
        LightmapContainer::AreaInPlay = [=] {
            return LightmapContainer::AreaLightmaps{managerExists, currentIndex};
        };
    }
    // Loads the texture from the container's own address. The comparisons with table entries
    // therefore count on two loads of one address giving the same texture.
    static Engine::Ref<Engine::Texture2D> Baked(int index) {
        return Engine::RenderAssets::LoadTexture(LightmapContainer::LightmapAddress("Formal_Garden", index));
    }

    std::vector<Engine::LightmapData> Old;
    std::vector<std::string> Warnings;
};

TEST_F(Lightmaps, InPlayTheAreasEntriesStayAndTheScenesFollowThem) {
    // An index of 3 keeps old entries 0 to 2. The scene's two lightmaps follow at 3 and 4, so the
    // table has 3 + 2 = 5 entries and the fourth old one is replaced.
    InPlay(3);
    const auto& table = Start(Old, 2);
    ASSERT_EQ(table.size(), 5u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table[size_t(i)].lightmapColor, Old[size_t(i)].lightmapColor) << i;
    EXPECT_EQ(table[3].lightmapColor, Baked(0));
    EXPECT_EQ(table[4].lightmapColor, Baked(1));
    EXPECT_GT(table[4].lightmapColor->Width(), 1) << "the baked picture, not a stand-in";
    EXPECT_EQ(LightmapContainer::LightmapAddress("Formal_Garden", 1),
              "Assets/InternalAssets/Areas/Formal_Garden/Lightmap-1_comp_light.png");
    EXPECT_TRUE(Warnings.empty()) << Warnings.front();
}

TEST_F(Lightmaps, WhatIsKeptWhenNothingOrNoAreaIsInPlay) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"outside play", [] {}},
        {"an area manager without a current area", [] { InPlay(std::nullopt); }},
        {"no area manager", [] { InPlay(2, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The hook is cleared on every pass, because the first case sets nothing and must not
        // depend on what ran before it.
        LightmapContainer::AreaInPlay = nullptr;
        c.setUp();
        const auto& table = Start(Old, 2);
        // Four old entries went in, so a size of 2 shows that they were dropped and not merely
        // overwritten from the front.
        ASSERT_EQ(table.size(), 2u) << "the table holds only the scene's lightmaps";
        EXPECT_EQ(table[0].lightmapColor, Baked(0));
        EXPECT_EQ(table[1].lightmapColor, Baked(1));
        // Removes the scene before the next pass creates another with the same name.
        Engine::SceneManager::Reset();
    }
}

TEST_F(Lightmaps, AShortTableKeepsWhatItHasAndTheScenesLightmapsStillLandAtTheirIndex) {
    InPlay(3);
    // One old entry is fewer than the three the index asks to keep. Entries 1 and 2 are filled in
    // empty, so that the scene's first lightmap still lands at 3.
    const auto& table = Start({Old[0]}, 2);
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[0].lightmapColor, Old[0].lightmapColor);
    EXPECT_FALSE(table[1].lightmapColor);
    EXPECT_FALSE(table[2].lightmapColor);
    EXPECT_EQ(table[3].lightmapColor, Baked(0));
}

TEST_F(Lightmaps, AMissingLightmapLeavesItsEntryEmptyAndSaysSo) {
    // No area is in play here, so the scene's entries start at 0. The third lightmap has no
    // picture, yet its entry stays in the table.
    const auto& table = Start(Old, 3);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_TRUE(table[1].lightmapColor);
    EXPECT_FALSE(table[2].lightmapColor);
    ASSERT_EQ(Warnings.size(), 1u);
    EXPECT_NE(Warnings[0].find("Lightmap-2_comp_light"), std::string::npos) << Warnings[0];

    Warnings.clear();
    const auto& none = Start(Old, 1, "Meadow");
    ASSERT_EQ(none.size(), 1u) << "a scene without baked light";
    EXPECT_FALSE(none[0].lightmapColor);
    EXPECT_EQ(Warnings.size(), 1u);
}

TEST_F(Lightmaps, TheGardensModelsCarryASecondUvSetInsideTheSquare) {
    Engine::RenderAssets::Register();
    auto lawn = Engine::Model::Load("Assets/InternalAssets/World/Scenery/Models/GardenLawn.glb");
    ASSERT_FALSE(lawn->Meshes().empty());
    for (const auto& mesh : lawn->Meshes()) {
        // There must be one second UV for each vertex; the loop below then checks that both of its
        // coordinates lie between 0 and 1.
        ASSERT_EQ(mesh->Uv2().size(), mesh->Vertices().size()) << mesh->Name();
        for (glm::vec2 uv : mesh->Uv2()) {
            EXPECT_GE(std::min(uv.x, uv.y), 0.0f);
            EXPECT_LE(std::max(uv.x, uv.y), 1.0f);
        }
    }
    auto plain = Engine::Model::Load("Assets/InternalAssets/World/Scenery/Models/Barn.glb");
    EXPECT_TRUE(plain->Meshes().front()->Uv2().empty()) << "a model without baked light has none";
}

} // namespace
