#include "offscreen/OffscreenContext.h"
#include "offscreen/PictureBookScene.h"
#include "offscreen/TestShapes.h"

#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::HalfShadedLightmap;
using Testing::OffscreenContext;
using Testing::Picture;

/// A scene of its own, made active while the test builds it, with a camera at (x, 0, -10)
/// looking along +z at tiles standing on z = 0.
class StaticBatchingScene : public testing::Test {
protected:
    void SetUp() override {
        OffscreenContext::Require();
        previous = &SceneManager::ActiveScene();
        scene = SceneManager::CreateScene("Still scenery");
        SceneManager::SetActiveScene(*scene);
        cameraObject = SceneObject::Create("Camera");
        camera = &cameraObject->AddComponent<Camera>();
        target = New<RenderTexture>(RenderTextureDescriptor{.width = 120, .height = 80});
        camera->SetTargetTexture(target);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::Black());
        cameraObject->GetTransform().SetPosition({4, 0, -10});
    }
    void TearDown() override {
        SceneManager::SetActiveScene(*previous);
        SceneManager::UnloadSceneAsync(*scene);
        LightmapSettings::SetLightmaps({});
    }

    /// A square of its own mesh, facing the camera.
    MeshRenderer& Tile(SceneObject& parent, glm::vec3 at, const Ref<Material>& material,
                       const Color& colour = Color::Hex(0xFF7B6B), float size = 0.9f) {
        Ref<SceneObject> tile = SceneObject::Create("Tile", &parent);
        tile->GetTransform().SetPosition(at);
        tile->GetTransform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
        tile->AddComponent<MeshFilter>().SetSharedMesh(Testing::MakeGround(size, colour));
        auto& renderer = tile->AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(material);
        return renderer;
    }
    Ref<SceneObject> Still(const std::string& name) {
        Ref<SceneObject> root = SceneObject::Create(name);
        root->AddComponent<StaticScenery>();
        return root;
    }
    std::pair<DrawStatistics, Picture> Draw() {
        GraphicsDevice::ResetStatistics();
        camera->Render();
        return {GraphicsDevice::Statistics(), Picture::Of(target)};
    }
    static int Differing(const Picture& a, const Picture& b) {
        int differing = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i)
            differing += std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 2;
        return differing;
    }

    Scene* previous = nullptr;
    Ref<Scene> scene;
    Ref<SceneObject> cameraObject;
    Camera* camera = nullptr;
    Ref<RenderTexture> target;
};

TEST_F(StaticBatchingScene, StillMeshesMergeByMaterialAndSquareAndTheRestStaysApart) {
    auto toon = New<Material>("Wrenfold/ToonLit");
    auto alsoToon = New<Material>("Wrenfold/ToonLit"); // another material that draws the same
    auto unlit = New<Material>("Wrenfold/Unlit");
    auto glass = New<Material>("Wrenfold/ToonLitTransparent");
    auto meadow = Still("Meadow");
    std::vector<MeshRenderer*> near;
    for (int i = 0; i < 6; ++i)
        near.push_back(&Tile(*meadow, {1.0f + float(i % 3) * 1.2f, float(i / 3) * 1.2f - 0.6f, 0},
                             i % 2 ? toon : alsoToon));
    // Two in a square of ground far off: merged apart, so a view of one square leaves them out.
    MeshRenderer& far1 = Tile(*meadow, {40, 0, 0}, toon);
    MeshRenderer& far2 = Tile(*meadow, {41, 0, 0}, toon);
    // A still object below a still object is merged once.
    Ref<SceneObject> bed = SceneObject::Create("Bed", meadow.Get());
    bed->AddComponent<StaticScenery>();
    MeshRenderer& flower = Tile(*bed, {8, 0.6f, 0}, toon, Color::Hex(0x6FB7F2));
    // Alone in its material, drawn far to near, on a layer of its own, or not still: as it was.
    MeshRenderer& lone = Tile(*meadow, {8, -0.6f, 0}, unlit, Color::White());
    MeshRenderer& pane = Tile(*meadow, {9.2f, 0.6f, -1}, glass, Color::Hex(0x6FB7F2).WithAlpha(0.5f));
    MeshRenderer& sticker1 = Tile(*meadow, {9.2f, -0.6f, 0}, toon);
    MeshRenderer& sticker2 = Tile(*meadow, {10.4f, -0.6f, 0}, toon);
    sticker1.Owner().SetLayer(8);
    sticker2.Owner().SetLayer(8);
    Ref<SceneObject> swing = SceneObject::Create("Swing");
    MeshRenderer& seat = Tile(*swing, {10.4f, 0.6f, 0}, toon);
    // Two copies of one mesh: drawn instanced already, each culled on its own.
    MeshRenderer& stone1 = Tile(*meadow, {11.6f, 0.6f, 0}, toon, Color::Hex(0xB0A090));
    Ref<SceneObject> stone = SceneObject::Create("Stone", meadow.Get());
    stone->GetTransform().SetPosition({11.6f, -0.6f, 0});
    stone->GetTransform().SetRotation(stone1.GetTransform().Rotation());
    stone->AddComponent<MeshFilter>().SetSharedMesh(stone1.GetComponent<MeshFilter>()->SharedMesh());
    MeshRenderer& stone2 = stone->AddComponent<MeshRenderer>();
    stone2.SetSharedMaterial(toon);

    auto [before, picture] = Draw();
    EXPECT_EQ(before.drawCalls, 13) << "one for each tile in sight, one for both stones";
    EXPECT_EQ(StaticBatching::CombineScenery(*scene), 11);
    for (MeshRenderer* r : near)
        EXPECT_FALSE(r->Enabled());
    for (MeshRenderer* r : {&far1, &far2, &flower, &sticker1, &sticker2})
        EXPECT_FALSE(r->Enabled());
    for (MeshRenderer* r : {&lone, &pane, &seat, &stone1, &stone2})
        EXPECT_TRUE(r->Enabled()) << r->Owner().Name();

    SceneObject* combined = scene->FindRoot("Combined Scenery");
    ASSERT_NE(combined, nullptr);
    // The near square (six tiles and the flower), the far one, and the layer of the stickers.
    ASSERT_EQ(combined->Children().size(), 3u);
    std::vector<int> triangles;
    for (const auto& child : combined->Children())
        triangles.push_back(child->GetComponent<MeshFilter>()->SharedMesh()->TriangleCount());
    EXPECT_EQ(triangles, (std::vector<int>{14, 4, 4}));
    EXPECT_EQ(combined->Children()[2]->Layer(), 8);

    auto [after, merged] = Draw();
    // The near square, the stickers, the lone tile, the pane, the seat and the stones; the far
    // square is out of sight and not drawn.
    EXPECT_EQ(after.drawCalls, 6);
    EXPECT_EQ(after.triangles, 14 + 4 + 2 + 2 + 2 + 4);
    OffscreenContext::SavePng(target, "static-scenery");
    EXPECT_EQ(Differing(picture, merged), 0) << "the merged scenery looks the same";

    // Merging again finds nothing more to merge.
    EXPECT_EQ(StaticBatching::CombineScenery(*scene), 0);
}

TEST_F(StaticBatchingScene, ARendererMergesOnlyWhenAllOfItsPartsDo) {
    auto toon = New<Material>("Wrenfold/ToonLit");
    auto unlit = New<Material>("Wrenfold/Unlit");
    auto meadow = Still("Meadow");
    MeshRenderer& plain = Tile(*meadow, {2, 0, 0}, toon);
    MeshRenderer& other = Tile(*meadow, {3.2f, 0, 0}, toon);
    // Two parts, the second in a material nobody else uses: the whole renderer stays.
    MeshRenderer& twoParts = Tile(*meadow, {4.4f, 0, 0}, toon);
    auto mesh = twoParts.GetComponent<MeshFilter>()->SharedMesh();
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({0, 2, 3}, 1);
    twoParts.SetSharedMaterials({toon, unlit});
    // An outline drawn as lines beside its triangles: lines are never merged.
    MeshRenderer& outlined = Tile(*meadow, {5.6f, 0, 0}, toon);
    auto outline = outlined.GetComponent<MeshFilter>()->SharedMesh();
    outline->SetSubMeshCount(2);
    outline->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    outline->SetTriangles({0, 1, 1, 2, 2, 3, 3, 0}, 1, PrimitiveType::Lines);
    auto [before, picture] = Draw();
    EXPECT_EQ(StaticBatching::CombineScenery(*scene), 2);
    EXPECT_FALSE(plain.Enabled());
    EXPECT_FALSE(other.Enabled());
    EXPECT_TRUE(twoParts.Enabled());
    EXPECT_TRUE(outlined.Enabled());
    auto [after, merged] = Draw();
    EXPECT_EQ(after.triangles, before.triangles) << "no part is drawn twice";
    EXPECT_EQ(Differing(picture, merged), 0);
}

int Brightness(Color32 c) { return (c.r + c.g + c.b) / 3; }

TEST_F(StaticBatchingScene, LightmappedMeshesKeepTheirPlacesInTheLightmap) {
    LightmapSettings::SetLightmaps({{nullptr}, {HalfShadedLightmap()}});
    auto toon = New<Material>("Wrenfold/ToonLit");
    auto garden = Still("Garden");
    // Each tile's second uv set spans it whole; its place puts the left one in the shaded half
    // of the lightmap and the right one in the lit half.
    auto lit = [&](glm::vec3 at, glm::vec4 place) -> MeshRenderer& {
        MeshRenderer& r = Tile(*garden, at, toon, Color::White(), 1.0f);
        auto mesh = r.GetComponent<MeshFilter>()->SharedMesh();
        mesh->SetUv2({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        r.SetLightmapIndex(1);
        r.SetLightmapScaleOffset(place);
        return r;
    };
    MeshRenderer& shaded = lit({2.5f, 0, 0}, {0.25f, 1, 0.1f, 0});
    MeshRenderer& sunny = lit({4, 0, 0}, {0.25f, 1, 0.6f, 0});
    // Unlit by the lightmap: never merged with the baked ones.
    MeshRenderer& plain1 = Tile(*garden, {5.5f, 0, 0}, toon, Color::White(), 1.0f);
    MeshRenderer& plain2 = Tile(*garden, {7, 0, 0}, toon, Color::White(), 1.0f);

    auto [before, picture] = Draw();
    int shade = Brightness(picture.At(*camera, {2.5f, 0, 0}));
    int sun = Brightness(picture.At(*camera, {4, 0, 0}));
    EXPECT_LT(shade + 40, sun) << "the fixture shows the lightmap's two halves";

    EXPECT_EQ(StaticBatching::CombineScenery(*scene), 4);
    for (MeshRenderer* r : {&shaded, &sunny, &plain1, &plain2})
        EXPECT_FALSE(r->Enabled());
    SceneObject* combined = scene->FindRoot("Combined Scenery");
    ASSERT_NE(combined, nullptr);
    ASSERT_EQ(combined->Children().size(), 2u);
    auto* baked = combined->Children()[0]->GetComponent<MeshRenderer>();
    EXPECT_EQ(baked->LightmapIndex(), 1);
    EXPECT_EQ(baked->LightmapScaleOffset(), glm::vec4(1, 1, 0, 0));
    const auto& uv2 = combined->Children()[0]->GetComponent<MeshFilter>()->SharedMesh()->Uv2();
    ASSERT_EQ(uv2.size(), 8u);
    // The far corner of each tile, placed where its lightmap place put it.
    EXPECT_NEAR(uv2[2].x, 0.35f, 1e-6f);
    EXPECT_NEAR(uv2[6].x, 0.85f, 1e-6f);
    EXPECT_NEAR(uv2[6].y, 1.0f, 1e-6f);
    EXPECT_EQ(combined->Children()[1]->GetComponent<MeshRenderer>()->LightmapIndex(), -1);

    auto [after, merged] = Draw();
    EXPECT_EQ(after.drawCalls, 2);
    OffscreenContext::SavePng(target, "static-scenery-lightmaps");
    EXPECT_EQ(Differing(picture, merged), 0) << "each tile reads the same texels as before";
}

} // namespace
} // namespace Engine
