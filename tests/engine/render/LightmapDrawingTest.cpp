/*
 * Draws the picture book scene with a half shaded lightmap over its ground and compares brightness
 * at two ground points. The fixture gives the ground a second uv set and fills the global lightmap
 * table. Each case then sets an index and a scale and offset on the renderer, draws, and measures
 * against a first draw made with neither set. A last test checks that instantiating an object
 * carries these settings over.
 */
#include "offscreen/OffscreenContext.h"
#include "offscreen/PictureBookScene.h"
#include "offscreen/TestShapes.h"

#include "engine/render/LightmapSettings.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::HalfShadedLightmap;
using Testing::OffscreenContext;
using Testing::Picture;
using Testing::PictureBookScene;

int Brightness(Color32 c) { return (c.r + c.g + c.b) / 3; }

class LightmapDrawing : public testing::Test {
protected:
    void SetUp() override {
        OffscreenContext::Require();
        scene = std::make_unique<PictureBookScene>();
        // The meadow's second uv set spans it from left (u 0) to right (u 1).
        auto& filter = *scene->ground->GetComponent<MeshFilter>();
        // The uv set goes onto a clone that then replaces the filter's mesh, so the mesh the
        // filter started with keeps its own data.
        auto mesh = Clone(*filter.SharedMesh());
        std::vector<glm::vec2> uv2;
        for (const auto& v : mesh->Vertices())
            uv2.push_back({v.x > 0 ? 1.0f : 0.0f, v.z > 0 ? 1.0f : 0.0f});
        mesh->SetUv2(std::move(uv2));
        filter.SetSharedMesh(mesh);
        renderer = scene->ground->GetComponent<MeshRenderer>();
        // Index 0 is an entry with no texture, index 1 the half shaded one, and from 2 on an index
        // is past the end.
        LightmapSettings::SetLightmaps({{nullptr}, {HalfShadedLightmap()}});
    }
    void TearDown() override {
        scene.reset();
        // The table is static and outlives the scene, so it is emptied for the tests that follow.
        LightmapSettings::SetLightmaps({});
    }

    /// The meadow's brightness left and right of the mushroom.
    std::pair<int, int> LeftAndRight(const std::string& name) {
        Picture picture = scene->Render();
        OffscreenContext::SavePng(scene->target, name);
        return {Brightness(picture.At(*scene->camera, {-3.2f, 0, -0.9f})),
                Brightness(picture.At(*scene->camera, {3.2f, 0, -0.9f}))};
    }

    std::unique_ptr<PictureBookScene> scene;
    MeshRenderer* renderer = nullptr;
};

TEST_F(LightmapDrawing, TheLitShaderMultipliesByTheLightmapOnlyWhereAnIndexNamesOne) {
    auto [plainLeft, plainRight] = LeftAndRight("lightmap-none");
    EXPECT_NEAR(plainLeft, plainRight, 6) << "without a lightmap the meadow is evenly lit";

    struct Case {
        int index;
        glm::vec4 scaleOffset;
        bool leftShaded, rightShaded;
    };
    // The lookup is u * scale.x + offset.z. With scale 0.5 and offset 0.5, u 0 to 1 reads 0.5 to
    // 1, the lit half; with offset 0 it reads 0 to 0.5, the shaded half.
    const Case cases[] = {
        {1, {1, 1, 0, 0}, true, false},        // the whole lightmap over the meadow
        {1, {0.5f, 1, 0.5f, 0}, false, false}, // only its lit half
        {1, {0.5f, 1, 0, 0}, true, true},      // only its shaded half
        {0, {1, 1, 0, 0}, false, false},       // an entry without a texture
        {7, {1, 1, 0, 0}, false, false},       // past the end of the table
        {1, {0, 0, 0, 0}, false, false},       // no place in it (records never baked say so)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "index " << c.index << " offset " << c.scaleOffset.z << " scale " << c.scaleOffset.x);
        renderer->SetLightmapIndex(c.index);
        renderer->SetLightmapScaleOffset(c.scaleOffset);
        auto [left, right] = LeftAndRight("lightmap-" + std::to_string(c.index));
        EXPECT_EQ(left < plainLeft * 3 / 4, c.leftShaded) << left << " against " << plainLeft;
        EXPECT_EQ(right < plainRight * 3 / 4, c.rightShaded) << right << " against " << plainRight;
        // The three-quarter check alone would pass a slight darkening or a brightening.
        if (!c.leftShaded)
            EXPECT_NEAR(left, plainLeft, 6);
    }
}

TEST_F(LightmapDrawing, ACopiedRendererKeepsItsPlacesInTheLightmaps) {
    renderer->SetLightmapIndex(1);
    renderer->SetLightmapScaleOffset({0.5f, 1, 0.5f, 0});
    // The realtime values differ from the baked ones, so a copy that mixed the two pairs up would
    // fail.
    renderer->SetRealtimeLightmapIndex(2);
    renderer->SetRealtimeLightmapScaleOffset({0.25f, 0.25f, 0, 0.75f});
    auto copy = SceneObject::Instantiate(*scene->ground);
    auto* copied = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(copied->LightmapIndex(), 1);
    EXPECT_EQ(copied->LightmapScaleOffset(), glm::vec4(0.5f, 1, 0.5f, 0));
    EXPECT_EQ(copied->RealtimeLightmapIndex(), 2);
    EXPECT_EQ(copied->RealtimeLightmapScaleOffset(), glm::vec4(0.25f, 0.25f, 0, 0.75f));
}

} // namespace
} // namespace Engine
